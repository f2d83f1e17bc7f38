// What the host asks of the SharedObject class.
#pragma once

namespace swf {

class cMachine;

// Writes every shared object the movie opened: a movie ending keeps its data
// as the format's player does, flushed or not.
void SaveSharedObjects(cMachine& vm);

}  // namespace swf
