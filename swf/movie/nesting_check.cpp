// Sprites and buttons place other characters; a chain of them that comes
// back to its start would make every instance create itself for ever.
#include "swf/format/movie_error.h"
#include "swf/movie/movie_loader.h"

#include <map>

namespace swf {

namespace {

class cNestingCheck {
public:
    explicit cNestingCheck(const cMovie& movie) : movie_(movie) {}

    // How many timelines deep `timeline` goes, itself counted.
    int Depth(const Timeline& timeline, int level) {
        if (level > kMaxNesting) throw cMovieError("This movie nests sprites more deeply than this player allows.");
        auto known = depths_.find(&timeline);
        if (known != depths_.end()) {
            if (known->second == kInProgress) ThrowDamaged("a sprite contains itself.");
            return known->second;
        }
        depths_[&timeline] = kInProgress;
        int deepest = 0;
        for (const Frame& frame : timeline.frames) {
            for (const DisplayCommand& command : frame.commands) {
                if (!command.character) continue;
                for (const Timeline* inner : TimelinesOf(movie_.Find(*command.character)))
                    deepest = std::max(deepest, Depth(*inner, level + 1));
            }
        }
        return depths_[&timeline] = deepest + 1;
    }

private:
    static constexpr int kInProgress = -1;
    const cMovie& movie_;
    std::map<const Timeline*, int> depths_;
};

}  // namespace

// Every sprite is checked, placed or not: scripts may attach any of them.
void CheckNesting(const cMovie& movie) {
    cNestingCheck check(movie);
    check.Depth(movie.timeline, 0);
    for (const auto& [id, character] : movie.dictionary) {
        for (const Timeline* timeline : TimelinesOf(character.get())) check.Depth(*timeline, 0);
    }
}

}  // namespace swf
