// Registry references: a record text of the form
//   <registry,KEY PATH,VALUE NAME>
// names a string value under HKEY_LOCAL_MACHINE that an installer wrote, such
// as the path of an installed program. "<registry" is matched without regard
// to letter case; what stands between it and the first comma, and after the
// ">", is ignored.
#pragma once

#include <cstdint>

// Plain text: copied to `out`, success. A reference: `out` receives the
// value, or `fallback` when the value is missing; failure (with `fallback`
// in `out`) when the reference is malformed, a part is longer than 255
// characters or the key cannot be opened. A text or fallback that does not
// fit `out` is refused: failure with `out` empty, never a cut text.
bool ResolveRegistryReference(const char* text, const char* fallback, char* out, uint32_t size);
