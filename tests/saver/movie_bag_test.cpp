#include "saver/movie_bag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

struct BagCase {
    int archiveMovies;
    std::vector<int> cycleIds;  // the ids one cycle of the bag plays
};

class MovieBagTest : public testing::TestWithParam<BagCase> {};

// Plays several cycles with a few seeds: every cycle plays its ids once each,
// the first movie is the lowest id, and no id plays twice in a row while the
// bag offers a choice, also where one cycle ends and the next begins.
TEST_P(MovieBagTest, CyclesPlayEachIdOnceWithoutRepeats) {
    const BagCase& c = GetParam();
    const size_t cycleSize = c.cycleIds.size();
    for (unsigned seed : {1u, 7u, 2005u}) {
        std::mt19937 generator(seed);
        cMovieBag bag([&generator] { return static_cast<int>(generator() & 0x7FFFFFFF); });
        bag.SetMovieCount(c.archiveMovies);

        int previous = -1;
        for (int cycle = 0; cycle < 8; ++cycle) {
            std::vector<int> played;
            for (size_t i = 0; i < cycleSize; ++i) {
                cMovieBag::Draw draw = bag.Next(previous);
                if (cycle == 0 && i == 0) {
                    EXPECT_EQ(draw.id, c.cycleIds.front());
                    EXPECT_EQ(draw.showAll, c.archiveMovies > 1);
                } else {
                    EXPECT_FALSE(draw.showAll);
                }
                if (cycleSize > 1) {
                    EXPECT_NE(draw.id, previous) << "seed " << seed << " cycle " << cycle;
                }
                played.push_back(draw.id);
                previous = draw.id;
            }
            std::sort(played.begin(), played.end());
            EXPECT_EQ(played, c.cycleIds) << "seed " << seed << " cycle " << cycle;
        }
    }
}

std::vector<int> Ids(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id <= to; ++id)
        ids.push_back(id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Archives, MovieBagTest,
                         testing::Values(BagCase{1, {1}},               // the only movie is id 1
                                         BagCase{2, {2}},               // id 1 never plays
                                         BagCase{4, {2, 3, 4}},
                                         BagCase{31, Ids(2, 30)},       // no more than 30 movies
                                         BagCase{200, Ids(2, 30)}));

TEST(MovieBag, SeededOrdersDifferButRepeatWithTheSameSeed) {
    auto firstCycle = [](unsigned seed) {
        std::mt19937 generator(seed);
        cMovieBag bag([&generator] { return static_cast<int>(generator() & 0x7FFFFFFF); });
        bag.SetMovieCount(10);
        std::vector<int> order;
        int previous = -1;
        for (int i = 0; i < 9; ++i)
            order.push_back(previous = bag.Next(previous).id);
        return order;
    };
    EXPECT_EQ(firstCycle(3), firstCycle(3));
    std::set<std::vector<int>> orders;
    for (unsigned seed = 1; seed <= 6; ++seed)
        orders.insert(firstCycle(seed));
    EXPECT_GT(orders.size(), 1u);
}

TEST(MovieBag, EmptyArchiveDrawsNothing) {
    cMovieBag bag;
    bag.SetMovieCount(0);
    EXPECT_EQ(bag.MovieCount(), 0);
    EXPECT_THROW(bag.Next(-1), std::logic_error);
}

}  // namespace
