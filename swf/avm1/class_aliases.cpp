#include "swf/avm1/machine.h"

#include <algorithm>

namespace swf {

void cClassAliases::Register(const std::string& key, const std::string& name, cObject* ctor) {
    aliases_.erase(std::remove_if(aliases_.begin(), aliases_.end(), [&](const cAlias& a) { return a.key == key; }),
                   aliases_.end());
    if (ctor) aliases_.push_back({key, name, ctor});
}

std::string cClassAliases::NameOf(const cObject* ctor) const {
    for (auto a = aliases_.rbegin(); a != aliases_.rend(); ++a) {
        if (a->ctor == ctor) return a->name;
    }
    return {};
}

void cClassAliases::VisitReferences(std::vector<cObject*>& out) const {
    for (const cAlias& a : aliases_) out.push_back(a.ctor);
}

}  // namespace swf
