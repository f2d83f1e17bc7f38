// Device fonts for text fields that name a family instead of embedding
// outlines: the movie names _sans, _serif, _typewriter or an installed
// family; a family that is not installed falls back to _sans. Each font is
// opened once and caches the outlines of the glyphs drawn so far.
#pragma once

#include "swf/text/font_system.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace swf {

class cDeviceFonts {
public:
    explicit cDeviceFonts(std::unique_ptr<cFontSystem> system);
    ~cDeviceFonts();

    // Never null as long as the system has its _sans family; null only on a
    // system with no usable font at all.
    cFont* Find(const std::string& name, bool bold, bool italic);

private:
    class cDeviceFont;

    std::string FamilyOf(const std::string& name) const;
    cFont* Open(const std::string& family, bool bold, bool italic);

    std::unique_ptr<cFontSystem> system_;
    // Families that turned out missing map to null, so each is looked up once.
    std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<cDeviceFont>> fonts_;
};

// The process's one set of device fonts, opened on first use: movies come
// and go, the system's fonts and their glyph caches stay. The player runs
// on one thread, so this is not guarded.
std::shared_ptr<cDeviceFonts> SharedDeviceFonts();

}  // namespace swf
