// The flash.geom package: Point, Rectangle and Matrix as scripts see them.
// Their fields are ordinary properties, so a movie may put anything there
// and the methods compute with what they find, as the reference player does.
#pragma once

#include "swf/avm1/machine.h"

namespace swf {

// _global.flash.geom, made on first use.
cObject* GeomPackage(cMachine& vm);
// new flash.geom.Point(x, y), through whatever the movie left there.
cValue NewPoint(cMachine& vm, const cValue& x, const cValue& y);
double NumberMember(cMachine& vm, const cValue& o, const char* name);
// A flash.geom.ColorTransform in the file's 8.8 form; false for anything else.
bool ReadColorTransform(const cValue& given, ColorTransform& out);
cValue NewColorTransform(cMachine& vm, const ColorTransform& transform);
// new flash.geom.Matrix with the translation in pixels; and back, false
// for anything but an object.
cValue NewMatrix(cMachine& vm, const Matrix& twips);
bool ReadMatrix(cMachine& vm, const cValue& given, Matrix& twips);

}  // namespace swf
