// A text field's HTML on arbitrary bytes, laid out in device fonts: the
// first byte picks word wrap, autoSize and alignment of the field.
#include <cstdint>
#include <string>

#include "swf/text/device_fonts.h"
#include "swf/text/html_text.h"
#include "swf/text/text_encoding.h"
#include "swf/text/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static std::shared_ptr<swf::cDeviceFonts> fonts = swf::SharedDeviceFonts();
    swf::TextFormat base;
    base.font = "_sans";
    base.align = swf::TextAlign(data[0] >> 2 & 3);
    swf::TextBox box;
    box.bounds = {0, 4000, 0, 3000};
    box.wordWrap = data[0] & 1;
    box.autoSize = swf::AutoSize(data[0] >> 4 & 3);
    const std::string html(reinterpret_cast<const char*>(data + 1), size - 1);
    const swf::StyledText styled = swf::ParseHtmlText(swf::DecodeUtf8(html), base);
    swf::LayOutText(styled, box, [](const swf::TextFormat& f) { return fonts->Find(f.font, f.bold, f.italic); });
    return 0;
}
