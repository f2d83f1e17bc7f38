#include "swf/class_registry.h"

namespace swf {

cClassRegistry::~cClassRegistry() {
    for (const auto& [name, constructor] : classes_) vm_.Unpin(constructor);
}

// The machine's collector must not free a constructor only the registry holds.
void cClassRegistry::Register(const std::string& exportName, cObject* constructor) {
    std::string key = vm_.Key(exportName);
    auto found = classes_.find(key);
    if (found != classes_.end()) {
        vm_.Unpin(found->second);
        classes_.erase(found);
    }
    if (!constructor) return;
    vm_.Pin(constructor);
    classes_[key] = constructor;
}

cObject* cClassRegistry::ClassOf(const cMovie& movie, uint16_t characterId) const {
    if (classes_.empty() || characterId == 0) return nullptr;
    for (const auto& [name, id] : movie.exports) {
        if (id != characterId) continue;
        auto found = classes_.find(vm_.Key(name));
        if (found != classes_.end()) return found->second;
    }
    return nullptr;
}

}  // namespace swf
