/*
 * Keeps the undrawn ids in a fixed array and removes each draw by moving the last entry into its
 * slot.
 */
#include "saver/movie_bag.h"

#include <stdexcept>

cMovieBag::cMovieBag(RandomSource random) : random(std::move(random)) {}

void cMovieBag::SetMovieCount(int count) {
    // 45 becomes 30 and -3 becomes 0; with 0 the bag stays empty and Next throws.
    movieCount = count < maxMovies ? count : maxMovies;
    if (movieCount < 0)
        movieCount = 0;
    Fill();
}

void cMovieBag::Fill() {
    if (movieCount == 1) {
        bag[0] = 1;
        bagCount = 1;
        return;
    }
    // Id 1 plays only when it is the only movie.
    bagCount = 0;
    for (int id = 2; id <= movieCount; ++id)
        bag[bagCount++] = id;
}

cMovieBag::Draw cMovieBag::Next(int previous) {
    if (movieCount < 1)
        throw std::logic_error("cMovieBag::Next - the archive holds no movie.");
    if (movieCount == 1)
        previous = -1;
    if (bagCount == 0)
        Fill();

    Draw draw{0, false};
    int index = 0;
    if (firstPlay) {
        firstPlay = false;
        draw.showAll = movieCount > 1;
    } else {
        do {
            index = random() % bagCount;
        } while (bag[index] == previous && bagCount > 1);
    }
    draw.id = bag[index];
    // With bag {2,3,4} and index 0, id 2 goes out and 4 moves into slot 0, leaving {4,3}.
    bag[index] = bag[--bagCount];
    return draw;
}
