/*
 * Resolves record texts that may be registry references. Plain text is copied whole. A reference
 * is split at its first two commas and the next '>' into a key path and a value name, and the
 * value is read under the local machine root. The fallback is written to out first, so every later
 * failure leaves it there.
 */
#include "pak/registry_reference.h"

#include <cstring>
#include <string>

#include "support/registry.h"

namespace {

constexpr size_t maxPartLength = 255;

bool CopyWhole(const char* text, char* out, uint32_t size) {
    size_t length = std::strlen(text);
    if (length >= size) {
        if (size > 0) out[0] = '\0';
        return false;
    }
    std::memcpy(out, text, length + 1);
    return true;
}

bool StartsWithRegistry(const char* text) {
    const char* prefix = "<registry";
    for (size_t i = 0; prefix[i]; ++i) {
        // The loop stops at the first mismatch, so a text shorter than the prefix ends at its
        // terminator, which matches no prefix letter.
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool ResolveRegistryReference(const char* text, const char* fallback, char* out, uint32_t size) {
    if (!StartsWithRegistry(text)) return CopyWhole(text, out, size);
    if (!CopyWhole(fallback, out, size)) return false;

    const char* firstComma = std::strchr(text, ',');
    if (!firstComma) return false;
    const char* secondComma = std::strchr(firstComma + 1, ',');
    if (!secondComma) return false;
    const char* close = std::strchr(secondComma + 1, '>');
    if (!close) return false;
    std::string keyPath(firstComma + 1, secondComma);
    std::string valueName(secondComma + 1, close);
    if (keyPath.size() > maxPartLength || valueName.size() > maxPartLength) return false;

    cRegistry key;
    if (!key.Open(RegistryRoot::LocalMachine, keyPath.c_str(), nullptr)) return false;
    key.ReadString(valueName.c_str(), fallback, size, out);
    key.Close();
    return true;
}
