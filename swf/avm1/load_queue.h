// Loads that scripts ask for (XML.load, LoadVars.load, loadVariables) finish
// after the running scripts, never inside the call that asked: a movie may
// set onLoad after calling load. Only companion files beside the movie are
// read, through the host; anything else finishes as a failed load. A dialog
// that never opens reports the same way, after the scripts.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace swf {

class cMachine;
class cObject;

// A byte count a load keeps on its target (_bytesLoaded, _bytesTotal):
// scripts may change it but not delete it.
void SetByteCount(cMachine& vm, cObject* target, const std::string& name, double bytes);

class cLoadQueue {
public:
    enum class Kind {
        Data,       // the target's onData gets the text, or undefined
        Variables,  // the text's name=value pairs become the target's variables
        Broadcast,  // nothing is read: the target's listeners hear the message
                    // the address names, with the target
        Refused,    // nothing is read: the target's method the address names
                    // hears false (a connection that cannot open)
        Task,       // nothing is read: the task runs on the target
    };
    using Task = std::function<void(cMachine&, cObject*)>;

    // The target stays alive until its load finishes.
    void Add(cMachine& vm, cObject* target, const std::string& address, Kind kind);
    // Work that waits for the scripts as a load does (a message between
    // local connections).
    void AddTask(cMachine& vm, cObject* target, Task task);
    // Finishes the loads asked for so far; those their handlers ask for wait
    // for the next call.
    void FinishAll(cMachine& vm);
    bool Empty() const { return pending_.empty(); }

private:
    struct Load {
        cObject* target;
        std::string address;
        Kind kind;
        Task task;
    };
    void Finish(cMachine& vm, const Load& load);

    std::vector<Load> pending_;
};

}  // namespace swf
