// Paints the game's icon, the first ball as the game draws it, centred on a
// clear square: make_icon FILE.png
#include <algorithm>
#include <iostream>

#include "platform/looks.h"
#include "platform/sdl/png.h"

// Exits with 2 on wrong usage, and 1 when the picture is empty or the write fails.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icon FILE.png\n";
        return 2;
    }
    const sb::Picture ball = sb::spritePicture("ball1", "", 0);
    const int side = std::max(ball.width, ball.height);
    if (side == 0) {
        std::cerr << "make_icon: the ball has no picture\n";
        return 1;
    }
    // Zero bytes mean zero alpha, so pixels the ball does not cover stay clear.
    std::vector<uint8_t> square(static_cast<std::size_t>(side) * side * 4, 0);
    // A 40 by 31 ball gives side 40, x0 0 and y0 4; the odd spare row falls at the bottom.
    const int x0 = (side - ball.width) / 2, y0 = (side - ball.height) / 2;
    // Copies row by row because the square's rows can be longer than the ball's.
    for (int y = 0; y < ball.height; ++y)
        std::copy_n(&ball.rgba[static_cast<std::size_t>(y) * ball.width * 4], ball.width * 4,
                    &square[(static_cast<std::size_t>(y0 + y) * side + x0) * 4]);
    std::string error;
    if (!sb::sdl::writePng(argv[1], side, side, square.data(), side * 4, &error)) {
        std::cerr << "make_icon: " << error << "\n";
        return 1;
    }
    return 0;
}
