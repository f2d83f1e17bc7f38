#include "swf/avm1/object.h"

#include <algorithm>
#include <iterator>

namespace swf {

cProperty* cObject::FindOwn(const std::string& key) {
    auto found = properties_.find(key);
    return found == properties_.end() || (found->second.flags & propHiddenForVersion) ? nullptr : &found->second;
}

cProperty* cObject::Find(const std::string& key) {
    // A prototype loop made by a script must not hang the lookup.
    int depth = 0;
    for (cObject* o = this; o && depth < 256; o = o->proto_, ++depth) {
        if (cProperty* p = o->FindOwn(key)) return p;
    }
    return nullptr;
}

cProperty& cObject::Define(const std::string& key, const std::string& name, cValue value, uint32_t flags) {
    auto [it, created] = properties_.try_emplace(key);
    cProperty& p = it->second;
    if (created) {
        p.name = name;
        p.flags = flags;
        p.order = nextOrder_++;
    }
    p.value = std::move(value);
    return p;
}

bool cObject::Remove(const std::string& key) {
    auto found = properties_.find(key);
    if (found == properties_.end() || (found->second.flags & propDontDelete)) return false;
    properties_.erase(found);
    return true;
}

void cObject::SetElements(const std::vector<cValue>& values) {
    for (auto it = properties_.begin(); it != properties_.end();) {
        const std::string& key = it->first;
        bool index = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
        it = index ? properties_.erase(it) : std::next(it);
    }
    for (size_t i = 0; i < values.size(); ++i) Define(std::to_string(i), std::to_string(i), values[i]);
    arrayLength_ = static_cast<int32_t>(values.size());
}

std::vector<const cProperty*> cObject::EnumerableProperties() const {
    std::vector<const cProperty*> list;
    for (const auto& [key, p] : properties_) {
        if (!(p.flags & (propDontEnum | propHiddenForVersion))) list.push_back(&p);
    }
    std::sort(list.begin(), list.end(), [](const cProperty* a, const cProperty* b) { return a->order > b->order; });
    return list;
}

}  // namespace swf
