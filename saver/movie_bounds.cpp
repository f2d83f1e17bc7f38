/*
 * At 1024 by 768 the windowed control gets left 128, top 96, 768 by 576.
 */
#include "saver/movie_bounds.h"

ControlBounds FlashControlBounds(int screenWidth, int screenHeight, bool fullScreen) {
    if (fullScreen)
        return {0, 0, screenWidth, screenHeight};
    return {screenWidth / 8, screenHeight / 8, screenWidth * 3 / 4, screenHeight * 3 / 4};
}
