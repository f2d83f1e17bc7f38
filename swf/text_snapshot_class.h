// TextSnapshot: the static text of one clip as scripts query it
// (MovieClip.getTextSnapshot).
#pragma once

namespace swf {

class cMachine;

void InstallTextSnapshot(cMachine& vm);

}  // namespace swf
