#pragma once
// Text on screen: a system font found through fontconfig, drawn with
// SDL2_ttf; a small built-in block font when the system has none.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/math.h"

namespace sb::sdl {

// The file of a sans-serif system font, or empty when there is none.
std::string findSystemFont();

class TextPainter {
public:
    explicit TextPainter(SDL_Renderer* renderer);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Draws `text` of pixel height `size`; `align` -1 left, 0 centre, 1 right
    // of `anchor`, vertically centred on it.
    void draw(const std::string& text, Vec2 anchor, float size, Color colour, int align = 0);
    bool usingSystemFont() const { return !fontFile_.empty(); }

private:
    TTF_Font* font(int size);
    void drawBlocks(const std::string& text, Vec2 anchor, float size, Color colour, int align);

    SDL_Renderer* renderer_;
    std::string fontFile_;
    std::vector<char> fontData_;  // the font file, which every open size reads
    bool ttfStarted_ = false;
    std::map<int, TTF_Font*> fonts_;
    struct Cached { SDL_Texture* texture; int w, h; };
    std::map<std::tuple<std::string, int, uint32_t>, Cached> cache_;
};

}  // namespace sb::sdl
