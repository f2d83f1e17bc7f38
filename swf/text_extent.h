// TextFormat.getTextExtent: the size a text would take in this format.
#pragma once

namespace swf {

class cMachine;
class cObject;

// Adds getTextExtent to TextFormat's prototype.
void InstallTextExtent(cMachine& vm, cObject* textFormatPrototype);

}  // namespace swf
