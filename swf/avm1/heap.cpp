/*
 * Traces and frees script objects: VisitReferences lists every object one object points to, and
 * Collect marks everything reachable from the roots through it, then deletes the unmarked objects
 * and compacts the list.
 */
#include "swf/avm1/heap.h"

#include "swf/avm1/function_code.h"

namespace swf {

namespace {

void AddValue(const cValue& v, std::vector<cObject*>& out) {
    // Primitive values add nothing; only object values are traced.
    if (cObject* o = v.Object()) out.push_back(o);
}

}  // namespace

void cObject::VisitReferences(std::vector<cObject*>& out) const {
    if (proto_) out.push_back(proto_);
    for (const auto& [key, p] : properties_) {
        AddValue(p.value, out);
        if (p.getter) out.push_back(p.getter);
        if (p.setter) out.push_back(p.setter);
    }
    AddValue(primitive_, out);
    for (const auto& [key, w] : watches_) {
        out.push_back(w.callback);
        AddValue(w.userData, out);
    }
    for (cObject* i : interfaces_) out.push_back(i);
    if (code_) {
        // A function's closure keeps each object of its defining scope chain alive, from innermost
        // to outermost.
        for (const cScope* s = code_->scope.get(); s; s = s->parent.get()) out.push_back(s->object);
        if (code_->target) out.push_back(code_->target);
    }
    if (superThis_) out.push_back(superThis_);
    if (superHome_) out.push_back(superHome_);
    if (nativeState_) nativeState_->VisitReferences(out);
}

cHeap::~cHeap() {
    for (cObject* o : objects_) delete o;
}

cObject* cHeap::Make(ObjectKind kind, cObject* proto) {
    objects_.push_back(new cObject(kind, proto));
    return objects_.back();
}

void cHeap::Collect(const std::vector<cObject*>& roots) {
    // An explicit work list: a long chain of objects must not overflow the
    // C++ stack.
    std::vector<cObject*> work(roots.begin(), roots.end());
    while (!work.empty()) {
        cObject* o = work.back();
        work.pop_back();
        // Null entries and objects already marked are skipped, so cycles end the walk.
        if (!o || o->marked) continue;
        o->marked = true;
        o->VisitReferences(work);
    }
    // Survivors keep their order and move down in place; clearing their mark readies the next
    // collection.
    size_t kept = 0;
    for (cObject* o : objects_) {
        if (o->marked) {
            o->marked = false;
            objects_[kept++] = o;
        } else {
            delete o;
        }
    }
    objects_.resize(kept);
    // Growth counts new objects from this baseline.
    liveAfterCollect_ = kept;
}

}  // namespace swf
