// One installer per built-in class; each registers its methods from a table.
#pragma once

#include <string>

namespace swf {

class cMachine;
class cObject;

void InstallObject(cMachine& vm);
// Object.registerClass, on the Object class made before.
void InstallRegisterClass(cMachine& vm);
void InstallFunction(cMachine& vm);
void InstallArray(cMachine& vm);
void InstallString(cMachine& vm);
void InstallNumber(cMachine& vm);
void InstallBoolean(cMachine& vm);
void InstallMath(cMachine& vm);
void InstallDate(cMachine& vm);
void InstallError(cMachine& vm);
void InstallAsBroadcaster(cMachine& vm);
// AsBroadcaster's methods, as they are now, hidden on a class's prototype
// (whose constructor gives each instance its own listener list).
void ShareBroadcasterMethods(cMachine& vm, cObject* prototype);
void InstallMovieClip(cMachine& vm);
// MovieClip's depth, bounds and coordinate methods, on its prototype.
void InstallMovieClipSpace(cMachine& vm, cObject* prototype);
void InstallMovieClipInput(cMachine& vm);
// MovieClip's drawing methods, on its prototype.
void InstallMovieClipDrawing(cMachine& vm, cObject* prototype);
// attachBitmap and beginBitmapFill, on its prototype (version 8 on).
void InstallMovieClipBitmap(cMachine& vm, cObject* prototype);
void InstallMovieClipBlendMode(cMachine& vm, cObject* prototype);
// MovieClip.filters, on its prototype (version 8 on).
void InstallMovieClipFilters(cMachine& vm, cObject* prototype);
void InstallButton(cMachine& vm);
void InstallKey(cMachine& vm);
void InstallMouse(cMachine& vm);
void InstallSound(cMachine& vm);
void InstallGlobalFunctions(cMachine& vm);
void InstallXmlNode(cMachine& vm);
void InstallXml(cMachine& vm);
void InstallLoadVars(cMachine& vm);
void InstallTimerFunctions(cMachine& vm);
void InstallPoint(cMachine& vm);
void InstallMatrix(cMachine& vm);
void InstallRectangle(cMachine& vm);
void InstallColor(cMachine& vm);
void InstallBitmapData(cMachine& vm);
// flash.filters (version 8 on).
void InstallFilters(cMachine& vm);
void InstallColorTransform(cMachine& vm);
// After MovieClip and the geometry classes: it adds MovieClip.transform.
void InstallTransform(cMachine& vm);
void InstallMovieClipLoader(cMachine& vm);
void InstallContextMenu(cMachine& vm);
void InstallContextMenuItem(cMachine& vm);
void InstallExternalInterface(cMachine& vm);
void InstallFileReference(cMachine& vm);
void InstallFileReferenceList(cMachine& vm);
void InstallSystemSecurity(cMachine& vm);
void InstallNetConnection(cMachine& vm);
void InstallSharedObject(cMachine& vm);
void InstallXmlSocket(cMachine& vm);
void InstallLocalConnection(cMachine& vm);
void InstallAsNative(cMachine& vm);
void InstallPrintJob(cMachine& vm);
void InstallAccessibility(cMachine& vm);
// Camera and Microphone.
void InstallCaptureDevices(cMachine& vm);
// NetStream and Video.
void InstallVideoClasses(cMachine& vm);
// System.capabilities and System.IME.
void InstallSystemCapabilities(cMachine& vm);
// flash.text.TextRenderer.
void InstallTextRenderer(cMachine& vm);
// Keeps target.name from movies older than `version`, as the format's
// player does for the classes that came with it.
void HideBeforeVersion(cMachine& vm, cObject* target, const std::string& name, int version);

}  // namespace swf
