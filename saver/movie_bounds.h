// Where the Flash control sits in the movie window.
#pragma once

struct ControlBounds {
    int left;
    int top;
    int width;
    int height;
};

// The whole screen when fullScreen is set; otherwise the centred three
// quarters of its width and height, leaving a black frame around the movie.
ControlBounds FlashControlBounds(int screenWidth, int screenHeight, bool fullScreen);
