// TextField and TextFormat as scripts see them. TextField's properties are
// getters and setters on its prototype that act on the field behind
// `this`; on any other object they answer undefined.
#pragma once

namespace swf {

class cMachine;
class cObject;

// Installs TextField, TextFormat and MovieClip's createTextField; returns
// TextField.prototype, which every field's object takes.
cObject* InstallTextField(cMachine& vm);

}  // namespace swf
