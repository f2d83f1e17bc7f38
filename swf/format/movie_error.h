// What the player throws when it refuses a movie: the message is meant for
// the user and says what is wrong.
#pragma once

#include <stdexcept>

namespace swf {

class cMovieError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A movie of ActionScript 3, which this player does not play (another player
// may).
class cNeedsActionScript3 : public cMovieError {
public:
    cNeedsActionScript3() : cMovieError("This movie needs ActionScript 3, which this player does not play.") {}
};

// "The movie is damaged: " followed by `what`.
[[noreturn]] void ThrowDamaged(const char* what);

}  // namespace swf
