// The HTML subset of text fields, read into styled runs: <p align>, <br>,
// <b>, <i>, <u>, <font face size color>, <a href target>, <textformat indent
// leftmargin rightmargin leading blockindent>, and the entities &amp; &lt;
// &gt; &quot; &apos; &nbsp; &#NN; &#xNN;. Other tags are left out and their
// text kept. Any input gives some text: closing tags that were never opened
// are ignored, open ones close at the end, nesting deeper than a limit stops
// changing the format, and numbers are held to sane ranges.
#pragma once

#include "swf/text/text_format.h"

namespace swf {

// `base` is the field's format, which the tags change.
StyledText ParseHtmlText(const std::u32string& html, const TextFormat& base);

// The text as htmlText reads it back (html_writer.cpp).
std::u32string WriteHtmlText(const StyledText& text);

}  // namespace swf
