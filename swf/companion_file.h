// The files a movie may load (XML.load, LoadVars.load, loadVariables): only
// the companion files the saver writes beside the movie. A movie is content
// from anyone, so every other address (a web address, an absolute path, a
// way out of the folder, a drive or a device) is a failed load, never a
// read elsewhere.
#pragma once

#include <string>

namespace swf {

// The plain file name that `address` names beside the movie, without its
// query ("?..."); empty when the address may not be read.
std::string CompanionFileName(const std::string& address);

// The file's bytes into `bytes`; false when the address is refused, the
// file is missing or unreadable, or larger than `maxBytes`.
bool ReadCompanionFile(const std::string& folder, const std::string& address, std::string& bytes,
                       size_t maxBytes = size_t(64) << 20);

}  // namespace swf
