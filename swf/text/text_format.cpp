#include "swf/text/text_format.h"

#include <algorithm>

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

namespace swf {

void ChangeFormat(StyledText& styled, size_t begin, size_t end, const std::function<void(TextFormat&)>& change) {
    StyledText changed;
    size_t at = 0;
    for (const TextRun& run : styled) {
        const size_t runEnd = at + run.text.size();
        const size_t from = std::clamp(begin, at, runEnd), to = std::clamp(end, from, runEnd);
        AppendRun(changed, run.text.substr(0, from - at), run.format);
        TextFormat format = run.format;
        change(format);
        AppendRun(changed, run.text.substr(from - at, to - from), format);
        AppendRun(changed, run.text.substr(to - at), run.format);
        at = runEnd;
    }
    styled = std::move(changed);
}

std::vector<const TextFormat*> FormatsIn(const StyledText& styled, size_t begin, size_t end) {
    std::vector<const TextFormat*> formats;
    size_t at = 0;
    for (const TextRun& run : styled) {
        const size_t runEnd = at + run.text.size();
        if (begin < runEnd && (end > at || end <= begin)) formats.push_back(&run.format);
        if (end <= begin && !formats.empty()) break;
        at = runEnd;
    }
    if (formats.empty() && !styled.empty()) formats.push_back(&styled.back().format);
    return formats;
}

}  // namespace swf
