// The shuffled order in which the movie window plays the archive's movies.
//
// Movies are the ids 1 to movieCount (at most 30). With one movie the bag
// holds id 1 alone; with more, id 1 never plays and the bag holds 2 to
// movieCount. Each cycle plays every id in the bag once; the very first draw
// takes the lowest id without randomness, and no id plays twice in a row when
// there is a choice, also across the refill of the bag.
#pragma once

#include <cstdlib>
#include <functional>

class cMovieBag {
public:
    static constexpr int maxMovies = 30;

    // The source of random numbers (non-negative, like the C library's rand).
    using RandomSource = std::function<int()>;

    struct Draw {
        int id;
        bool showAll;  // the first movie of several plays with "showall"
    };

    explicit cMovieBag(RandomSource random = [] { return std::rand(); });

    // Takes the archive's movie count, cut to maxMovies, and fills the bag.
    void SetMovieCount(int count);
    int MovieCount() const { return movieCount; }
    int Left() const { return bagCount; }

    // Takes the next id out of the bag, refilling it first when it is empty.
    // `previous` is the id that played last, or -1. Needs a movie count of
    // at least 1.
    Draw Next(int previous);

private:
    void Fill();

    RandomSource random;
    int movieCount = 0;
    int bagCount = 0;
    int bag[maxMovies] = {};
    bool firstPlay = true;
};
