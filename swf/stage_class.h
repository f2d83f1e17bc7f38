// Stage: the stage as scripts see it (its size, how it is scaled and
// aligned in the view, the context menu, full screen), with listeners told
// when the size they see or the display state changes.
#pragma once

#include <string>

namespace swf {

class cMachine;

struct StageSettings {
    std::string scaleMode = "showAll";
    int align = 0;  // kAlign* bits
    bool showMenu = true;
    bool fullScreen = false;
    int viewWidth = 0, viewHeight = 0;  // pixels; 0 until the player draws
};

void InstallStage(cMachine& vm);
// The view the movie is drawn into changed size; listeners hear onResize
// when the stage they see changes with it (then true).
bool ResizeStageView(cMachine& vm, int width, int height);

}  // namespace swf
