// The "name=value&name=value" text of loadVariables, LoadVars and forms.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace swf {

// Pairs in text order; '+' is a blank and %XX a byte.
std::vector<std::pair<std::string, std::string>> DecodeUrlVariables(const std::string& text);
// Letters and digits stay, every other byte becomes %XX (as escape() does).
std::string EncodeUrlComponent(const std::string& text);

}  // namespace swf
