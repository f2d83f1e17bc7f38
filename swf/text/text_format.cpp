#include "swf/text/text_format.h"

namespace swf {

void AppendRun(StyledText& styled, const std::u32string& text, const TextFormat& format) {
    if (text.empty()) return;
    if (!styled.empty() && styled.back().format == format) {
        styled.back().text += text;
    } else {
        styled.push_back({text, format});
    }
}

}  // namespace swf
