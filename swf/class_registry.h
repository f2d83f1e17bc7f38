// Object.registerClass: the constructors that clips of exported sprites are
// made with. A clip of a registered sprite takes the class's prototype and
// runs its constructor on itself.
#pragma once

#include "swf/avm1/machine.h"
#include "swf/movie/movie.h"

#include <map>
#include <string>

namespace swf {

class cClassRegistry {
public:
    explicit cClassRegistry(cMachine& vm) : vm_(vm) {}
    ~cClassRegistry();
    cClassRegistry(const cClassRegistry&) = delete;
    cClassRegistry& operator=(const cClassRegistry&) = delete;

    // A null constructor takes the name's class away.
    void Register(const std::string& exportName, cObject* constructor);
    // The class of any name the movie exports the character under; null for none.
    cObject* ClassOf(const cMovie& movie, uint16_t characterId) const;

private:
    cMachine& vm_;
    std::map<std::string, cObject*> classes_;  // by export name as the machine keys it
};

}  // namespace swf
