// Trigger-key names as authors write them, turned into Windows virtual-key codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// "F12", "Enter", "Space", "A", "7", "NumPad3", ... (letter case does not
// matter); nothing when the name is unknown.
std::optional<uint32_t> VirtualKeyFromName(const std::string& name);
