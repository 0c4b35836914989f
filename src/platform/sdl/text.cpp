/*
 * Finds a font file and draws text with it through SDL2_ttf, or fills small squares from the block
 * font when no font opens. The constructor starts SDL_ttf and looks up the file. draw() then asks
 * font() for the size, renders a string once and caches its texture by text, pixel size and
 * colour. The cache owns the textures and fonts_ owns the open fonts; the destructor releases both
 * before it shuts SDL_ttf down.
 */
#include "platform/sdl/text.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace sb::sdl {

namespace {

// A 3x5 block font for capitals, digits and common marks.
struct Glyph { char c; const char* rows[5]; };
// Five rows from top to bottom, three cells each, where '#' is a filled cell.
const Glyph kGlyphs[] = {
    {'A', {"###", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {"###", "#..", "#..", "#..", "###"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {"###", "#..", "#.#", "#.#", "###"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", "###"}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}}, {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'Q', {"###", "#.#", "#.#", "###", "..#"}}, {'R', {"###", "#.#", "##.", "#.#", "#.#"}},
    {'S', {"###", "#..", "###", "..#", "###"}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", "###", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", "..#", "..#", "..#"}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    {'.', {"...", "...", "...", "...", ".#."}}, {',', {"...", "...", "...", ".#.", "#.."}},
    {':', {"...", ".#.", "...", ".#.", "..."}}, {'!', {".#.", ".#.", ".#.", "...", ".#."}},
    {'?', {"###", "..#", ".##", "...", ".#."}}, {'-', {"...", "...", "###", "...", "..."}},
    {'+', {"...", ".#.", "###", ".#.", "..."}}, {'/', {"..#", "..#", ".#.", "#..", "#.."}},
    {'(', {".#.", "#..", "#..", "#..", ".#."}},
    {')', {".#.", "..#", "..#", "..#", ".#."}}, {'\'', {".#.", ".#.", "...", "...", "..."}},
};

// Lower-case letters share the capitals' shapes. Null means there is no shape, as for a space.
const Glyph* glyphFor(char c) {
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.c == u) return &g;
    return nullptr;
}

// Packs a colour as 0xRRGGBBAA for the cache key, clamped and rounded to 8 bits a channel: (1,
// 0.5, 0, 1) becomes 0xff8000ff. Colours that round alike share one cached texture.
uint32_t packColour(Color c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

}  // namespace

// Asks fontconfig first, then tries fixed paths. Fontconfig returns its closest match, so the
// result can be another family than the one requested.
std::string findSystemFont() {
    std::string found;
#ifndef __EMSCRIPTEN__  // the web build carries the font at its usual path
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Bold"));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            // The string belongs to the matched pattern, so it is copied before that pattern is
            // destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                found = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        FcConfigDestroy(config);
    }
#endif
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!found.empty() && std::filesystem::exists(found, ec)) return found;
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/TTF/DejaVuSans.ttf"})
        if (std::filesystem::exists(path, ec)) return path;
    return {};
}

TextPainter::TextPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    // If SDL_ttf fails to start, fontFile_ stays empty and text falls back to the block font.
    if (TTF_Init() == 0) {
        ttfStarted_ = true;
        fontFile_ = findSystemFont();
    }
}

TextPainter::~TextPainter() {
    // The textures need their renderer, so the painter must be destroyed before it.
    for (auto& [k, c] : cache_) SDL_DestroyTexture(c.texture);
    for (auto& [s, f] : fonts_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

// Opens each pixel size once. A failure is stored as null too, so that size is not tried again on
// every draw.
TTF_Font* TextPainter::font(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    // The file is read once and each size reads its glyphs from memory: a
    // glyph first drawn in play (a new count, say) costs no file reads.
    if (!fontFile_.empty() && fontData_.empty()) {
        std::ifstream in(fontFile_, std::ios::binary);
        fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // SDL reads fontData_ in place without copying it, so the buffer must not change while a font
    // is open. The 1 makes SDL_ttf close the stream together with the font.
    TTF_Font* f = fontData_.empty() ? nullptr
                                    : TTF_OpenFontRW(SDL_RWFromConstMem(fontData_.data(), static_cast<int>(fontData_.size())), 1, size);
    // With the name cleared, an unreadable file is not read again for other sizes, and
    // usingSystemFont() turns false.
    if (!f) fontFile_.clear();
    fonts_[size] = f;
    return f;
}

void TextPainter::draw(const std::string& text, Vec2 anchor, float size, Color colour, int align) {
    if (text.empty() || size < 1) return;
    // Sizes are rounded to whole pixels, which limits the number of open fonts: 23.6 opens size
    // 24, and anything over 200 is drawn at 200.
    int px = std::clamp(static_cast<int>(std::lround(size)), 6, 200);
    TTF_Font* f = font(px);
    if (!f) {
        drawBlocks(text, anchor, size, colour, align);
        return;
    }
    auto key = std::make_tuple(text, px, packColour(colour));
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        // Changing text such as a counter adds an entry for each value. Past 600 entries the whole
        // cache is emptied, and strings still in use are rendered again when next drawn.
        if (cache_.size() > 600) {
            for (auto& [k, c] : cache_) SDL_DestroyTexture(c.texture);
            cache_.clear();
        }
        // Rendered white because the colour mod multiplies: white times the colour gives the
        // colour itself.
        SDL_Color c{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), c);
        if (!s) return;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        Cached entry{t, s->w, s->h};
        SDL_FreeSurface(s);
        if (!t) return;
        SDL_SetTextureColorMod(t, static_cast<Uint8>(colour.r * 255), static_cast<Uint8>(colour.g * 255),
                               static_cast<Uint8>(colour.b * 255));
        SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::clamp(colour.a, 0.f, 1.f) * 255));
        it = cache_.emplace(key, entry).first;
    }
    const Cached& c = it->second;
    // For a text 100 wide anchored at x 640, the left edge is 640, 590 or 540 for left, centre or
    // right.
    float x = align < 0 ? anchor.x : align > 0 ? anchor.x - c.w : anchor.x - c.w / 2.f;
    SDL_FRect dst{x, anchor.y - c.h / 2.f, static_cast<float>(c.w), static_cast<float>(c.h)};
    SDL_RenderCopyF(renderer_, c.texture, nullptr, &dst);
}

void TextPainter::drawBlocks(const std::string& text, Vec2 anchor, float size, Color colour, int align) {
    // A glyph is 3 cells wide plus a gap of 1, and the last gap is not counted. At size 24 a cell
    // is 4 and "PLAY" is 4 * 16 - 4 = 60 wide and 20 high.
    const float cell = size / 6.f;
    const float advance = cell * 4;
    float width = advance * static_cast<float>(text.size()) - cell;
    float x0 = align < 0 ? anchor.x : align > 0 ? anchor.x - width : anchor.x - width / 2;
    float y0 = anchor.y - cell * 2.5f;
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(colour.r * 255), static_cast<Uint8>(colour.g * 255),
                           static_cast<Uint8>(colour.b * 255), static_cast<Uint8>(colour.a * 255));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = glyphFor(text[i]);
        // A character without a shape still takes up its advance, which is how spaces appear.
        if (!g) continue;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (g->rows[r][c] == '#') {
                    SDL_FRect px{x0 + i * advance + c * cell, y0 + r * cell, cell, cell};
                    SDL_RenderFillRectF(renderer_, &px);
                }
    }
}

}  // namespace sb::sdl
