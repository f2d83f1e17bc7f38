// The HTML subset of text fields: each tag's effect on the runs, entities,
// and input that is broken or hostile.
#include <gtest/gtest.h>

#include <cstdio>

#include "swf/text/html_text.h"
#include "swf/text/text_encoding.h"

namespace {

using swf::TextFormat;

TextFormat Base() {
    TextFormat base;
    base.font = "_sans";
    base.size = 12;
    return base;
}

// Runs as "{differences from the base}text", joined by '|', with paragraph
// breaks shown as '/'.
std::string Describe(const swf::StyledText& styled) {
    const TextFormat base = Base();
    std::string out;
    for (const swf::TextRun& run : styled) {
        const TextFormat& f = run.format;
        std::string flags;
        auto flag = [&](bool on, const std::string& text) {
            if (on) flags += (flags.empty() ? "" : " ") + text;
        };
        char color[8];
        std::snprintf(color, sizeof color, "#%02x%02x%02x", f.color.r, f.color.g, f.color.b);
        flag(f.bold, "b");
        flag(f.italic, "i");
        flag(f.underline, "u");
        flag(f.font != base.font, "f" + f.font);
        flag(f.size != base.size, "s" + std::to_string(int(f.size)));
        flag(f.color != base.color, std::string("c") + color);
        flag(!f.url.empty(), "a:" + f.url + (f.target.empty() ? "" : " " + f.target));
        flag(f.align == swf::TextAlign::Center, "center");
        flag(f.align == swf::TextAlign::Right, "right");
        flag(f.align == swf::TextAlign::Justify, "justify");
        flag(f.leftMargin != 0, "lm" + std::to_string(int(f.leftMargin)));
        flag(f.rightMargin != 0, "rm" + std::to_string(int(f.rightMargin)));
        flag(f.indent != 0, "in" + std::to_string(int(f.indent)));
        flag(f.blockIndent != 0, "bi" + std::to_string(int(f.blockIndent)));
        flag(f.leading != 0, "ld" + std::to_string(int(f.leading)));
        std::string text = swf::EncodeUtf8(run.text);
        for (char& c : text)
            if (c == '\r') c = '/';
        out += (out.empty() ? "" : "|") + (flags.empty() ? "" : "{" + flags + "}") + text;
    }
    return out;
}

std::string Parse(const std::string& html) { return Describe(swf::ParseHtmlText(swf::DecodeUtf8(html), Base())); }

TEST(HtmlText, TagsGiveStyledRuns) {
    struct Case {
        const char* html;
        const char* runs;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> <I>it</I><u>u</u>", "{b}bold| |{i}it|{u}u"},
        {"<p align=\"center\">a</p><p align='right'>b</p><P ALIGN=justify>c</P>", "{center}a/|{right}b/|{justify}c"},
        {"a<p>b</p>", "a/b"},
        {"a<br>b<BR/>c", "a/b/c"},
        {"<font face=\"Arial, Helvetica\" size=\"20\" color=\"#FF0080\">x</font>y", "{fArial s20 c#ff0080}x|y"},
        {"<font size=\"+4\">x<font size=\"-20\">y</font></font>", "{s16}x|{s1}y"},
        {"<font size=\"99999999\" color=\"red\">x</font>", "{s1000}x"},
        {"<a href=\"http://x/?a=1&amp;b=2\" target=\"_blank\">link</a>", "{a:http://x/?a=1&b=2 _blank}link"},
        {"<textformat indent=\"5\" leftmargin=\"10\" rightmargin=\"-3\" leading=\"2\" blockindent=\"4\">t</textformat>",
         "{lm10 in5 bi4 ld2}t"},
        {"<span class=\"x\">a</span><img src=\"y\">b<li>c</li><!-- note -->", "abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.html), c.runs) << c.html;
}

// Colours need their '#'; spaces may follow it, the digits end at the
// first other character and only the last six count.
TEST(HtmlText, FontColoursReadAsManyDigitsAsThereAre) {
    struct Case {
        const char* color;
        const char* runs;
    };
    const Case cases[] = {
        {"#234567", "{c#234567}x"},   {"#2", "{c#000002}x"},      {"#23g45", "{c#000023}x"},
        {"#23456789a", "{c#56789a}x"}, {"#   abc  ", "{c#000abc}x"}, {"234567", "x"},
        {" #234567", "x"},             {"#g", "x"},                 {"#", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(std::string("<font color=\"") + c.color + "\">x</font>"), c.runs) << c.color;
}

// The break that ends a paragraph takes the format of the text before it, so
// a paragraph of one format reads back as that format throughout.
TEST(HtmlText, ParagraphBreakTakesTheFormatOfItsText) {
    const swf::StyledText styled = swf::ParseHtmlText(
        swf::DecodeUtf8("<p><font face=\"Noto\" kerning=\"1\">a</font></p><p><font face=\"Noto\">b</font></p>"), Base());
    ASSERT_EQ(Describe(styled), "{fNoto}a/|{fNoto}b");
    EXPECT_TRUE(styled[0].format.kerning);
    EXPECT_FALSE(styled[1].format.kerning);
}

TEST(HtmlText, EntitiesBecomeCharacters) {
    EXPECT_EQ(Parse("&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#X43;&nbsp;."), "<>&\"'ABC\u00a0.");
    // Unknown or unfinished entities stay as written; impossible code points
    // become the replacement character.
    EXPECT_EQ(Parse("&bogus; &amp &#0;&#x110000;&#xD800;&"), "&bogus; &amp \ufffd\ufffd\ufffd&");
}

TEST(HtmlText, BrokenMarkupKeepsItsText) {
    struct Case {
        const char* html;
        const char* runs;
    };
    const Case cases[] = {
        {"</b>a<b>b<i>c</b>d", "a|{b}b|{b i}c|d"},  // closing b closes the i inside it
        {"<b>a<i>b", "{b}a|{b i}b"},               // open at the end
        {"a<b", "a"},                               // unfinished tag
        {"<font size=abc color=#12345>x</font>", "{c#012345}x"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.html), c.runs) << c.html;
}

TEST(HtmlText, DeepNestingStopsChangingTheFormat) {
    std::string html;
    for (int i = 0; i < 20000; ++i) html += "<font size=\"+1\">";
    html += "x";
    const swf::StyledText styled = swf::ParseHtmlText(swf::DecodeUtf8(html), Base());
    ASSERT_EQ(styled.size(), 1u);
    EXPECT_EQ(styled[0].text, U"x");
    EXPECT_GT(styled[0].format.size, 12);
    EXPECT_LE(styled[0].format.size, 12 + 64);
}

TEST(HtmlText, ManyAmpersandsAndBracketsStayLinear) {
    // Quadratic scanning would take minutes here; linear takes milliseconds.
    const std::string html = std::string(200000, '&') + std::string(200000, '<');
    const swf::StyledText styled = swf::ParseHtmlText(swf::DecodeUtf8(html), Base());
    ASSERT_EQ(styled.size(), 1u);
    EXPECT_EQ(styled[0].text.size(), 200000u);
}

// What htmlText reads back: a paragraph per line, a FONT with every format
// around it, and what later runs change nested inside; the markup
// characters escaped, so that reading it again gives the same runs.
TEST(HtmlText, WrittenTextReadsBackAsTheSameRuns) {
    const swf::StyledText runs = swf::ParseHtmlText(
        swf::DecodeUtf8("<p align=\"center\">a <b>b&amp;&lt;</b></p><p><font color=\"#ff0000\">c</font></p>"), Base());
    const std::string html = swf::EncodeUtf8(swf::WriteHtmlText(runs));
    EXPECT_EQ(html,
              "<P ALIGN=\"CENTER\"><FONT FACE=\"_sans\" SIZE=\"12\" COLOR=\"#000000\" LETTERSPACING=\"0\" "
              "KERNING=\"0\">a <B>b&amp;&lt;</B></FONT></P><P ALIGN=\"LEFT\"><FONT FACE=\"_sans\" SIZE=\"12\" "
              "COLOR=\"#FF0000\" LETTERSPACING=\"0\" KERNING=\"0\">c</FONT></P>");
    EXPECT_EQ(Describe(swf::ParseHtmlText(swf::WriteHtmlText(runs), Base())), Describe(runs));
}

TEST(HtmlText, LaterRunsNestWhatTheyChangeAndCloseBackToAMatchingFormat) {
    swf::TextFormat serif = Base();
    serif.font = "Serif";
    serif.leading = 2;
    serif.leftMargin = 5;
    swf::TextFormat sans = serif, bigSans = serif, bigSerif = serif;
    sans.font = bigSans.font = "Sans";
    bigSans.size = bigSerif.size = 14;
    const swf::StyledText runs{{U"a", serif}, {U"b", sans}, {U"c", bigSans}, {U"d", bigSerif}, {U"e\r", serif}};
    EXPECT_EQ(swf::EncodeUtf8(swf::WriteHtmlText(runs)),
              "<TEXTFORMAT LEFTMARGIN=\"5\" LEADING=\"2\"><P ALIGN=\"LEFT\"><FONT FACE=\"Serif\" SIZE=\"12\" "
              "COLOR=\"#000000\" LETTERSPACING=\"0\" KERNING=\"0\">a<FONT FACE=\"Sans\">b<FONT SIZE=\"14\">c"
              "<FONT FACE=\"Serif\">d</FONT></FONT></FONT>e</FONT></P></TEXTFORMAT>");
}

TEST(HtmlText, EmptyParagraphsKeepTheirFontAndNoTextWritesNothing) {
    EXPECT_EQ(swf::EncodeUtf8(swf::WriteHtmlText({{U"\ra", Base()}})),
              "<P ALIGN=\"LEFT\"><FONT FACE=\"_sans\" SIZE=\"12\" COLOR=\"#000000\" LETTERSPACING=\"0\" "
              "KERNING=\"0\"></FONT></P><P ALIGN=\"LEFT\"><FONT FACE=\"_sans\" SIZE=\"12\" COLOR=\"#000000\" "
              "LETTERSPACING=\"0\" KERNING=\"0\">a</FONT></P>");
    EXPECT_EQ(swf::WriteHtmlText({}), U"");
}

}  // namespace
