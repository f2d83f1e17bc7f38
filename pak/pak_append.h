// Appending an archive to a host file: the authoring side puts a finished
// archive behind a copy of the player executable.
#pragma once

#include <string>

// Writes `output` as the bytes of `host` followed by the archive at
// `archive`, with the archive's archiveStart moved by the host's size. Entry
// offsets are relative, so nothing else changes. The archive is checked by
// opening it first; `output` must differ from both inputs.
void AppendPak(const std::string& host, const std::string& archive, const std::string& output);
