// Owner of every script object. Tracing collection: mark from the roots the
// machine gives, free the rest. It runs only between scripts, when no C++
// frame holds an object pointer, so cycles (a clip and its handlers, a
// prototype and its constructor) are freed like anything else.
#pragma once

#include "swf/avm1/object.h"

#include <memory>
#include <vector>

namespace swf {

class cHeap {
public:
    cHeap() = default;
    ~cHeap();
    cHeap(const cHeap&) = delete;
    cHeap& operator=(const cHeap&) = delete;

    cObject* Make(ObjectKind kind, cObject* proto);
    size_t Count() const { return objects_.size(); }
    // Objects made since the last collection.
    size_t Growth() const { return objects_.size() - liveAfterCollect_; }

    void Collect(const std::vector<cObject*>& roots);

private:
    std::vector<cObject*> objects_;
    size_t liveAfterCollect_ = 0;
};

}  // namespace swf
