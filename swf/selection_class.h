// Selection: the keyboard focus and the selection in the focused text
// field, with listeners told of every change of focus.
#pragma once

namespace swf {

class cMachine;

void InstallSelection(cMachine& vm);

}  // namespace swf
