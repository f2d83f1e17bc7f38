// One installer per built-in class; each registers its methods from a table.
#pragma once

namespace swf {

class cMachine;

void InstallObject(cMachine& vm);
void InstallFunction(cMachine& vm);
void InstallArray(cMachine& vm);
void InstallString(cMachine& vm);
void InstallNumber(cMachine& vm);
void InstallBoolean(cMachine& vm);
void InstallMath(cMachine& vm);
void InstallDate(cMachine& vm);
void InstallAsBroadcaster(cMachine& vm);
void InstallMovieClip(cMachine& vm);
void InstallMovieClipInput(cMachine& vm);
void InstallButton(cMachine& vm);
void InstallKey(cMachine& vm);
void InstallMouse(cMachine& vm);
void InstallGlobalFunctions(cMachine& vm);

}  // namespace swf
