// The scrolling error line: one line of text that moves 2 pixels to the left
// on each tick along the top edge of a paint box and starts again at the
// right edge once it has gone.
#pragma once

#include <string>

class TPaintBox;

// The line's program-wide scroll position; errorLineNotStarted until the
// first tick, which clears the whole box first.
constexpr int errorLineNotStarted = 99999;
extern int gErrorLinePosition;

constexpr int errorLineStep = 2;       // pixels per tick
constexpr unsigned errorLineTick = 60;  // milliseconds between ticks

// "title: text", the title alone when there is no text, or the text alone
// when there is no title; `text` may be null.
std::string ComposeErrorText(const std::string& titleText, const char* text);

// One tick: draws the line at the current position and moves it on. True
// when the line has just left the box on the left (the position is then back
// at the right edge).
bool ScrollErrorLine(TPaintBox& box, const std::string& text);
