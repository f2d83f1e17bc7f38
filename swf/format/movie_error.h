// What the player throws when it refuses a movie: the message is meant for
// the user and says what is wrong.
#pragma once

#include <stdexcept>

namespace swf {

class cMovieError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "The movie is damaged: " followed by `what`.
[[noreturn]] void ThrowDamaged(const char* what);

}  // namespace swf
