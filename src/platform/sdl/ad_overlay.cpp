#include "platform/sdl/ad_overlay.h"

#include <algorithm>

#include "platform/sdl/text.h"
#include "platform/ui.h"

namespace sb::sdl {

namespace {
constexpr AdRect kBanner = adverts::kBannerTopLeft;
constexpr AdRect kRectLeft = adverts::kRectBottomLeft;
constexpr AdRect kRectRight = adverts::kRectBottomRight;
const AdRect kFullScreen{{kCanvasWidth / 2, kCanvasHeight / 2}, {kCanvasWidth, kCanvasHeight}};
const AdRect kPanel{{kCanvasWidth / 2, kCanvasHeight / 2}, {900, 560}};

// AdRect holds a centre and a full size; SDL wants the top left corner.
SDL_FRect toSdl(const AdRect& r) { return {r.centre.x - r.size.x / 2, r.centre.y - r.size.y / 2, r.size.x, r.size.y}; }

void placeholder(SDL_Renderer* r, TextPainter& text, const AdRect& a, const char* title, const char* line) {
    SDL_FRect box = toSdl(a);
    SDL_SetRenderDrawColor(r, 250, 245, 225, 235);
    SDL_RenderFillRectF(r, &box);
    SDL_SetRenderDrawColor(r, 235, 180, 40, 255);
    // Four nested one-unit frames make a border four units thick, growing inwards.
    for (float i = 0; i < 4; ++i) {
        SDL_FRect edge{box.x + i, box.y + i, box.w - 2 * i, box.h - 2 * i};
        SDL_RenderDrawRectF(r, &edge);
    }
    // Text scales with the box up to 40: the 560-high panel would give 196 and is capped.
    float size = std::min(40.f, a.size.y * 0.35f);
    text.draw(title, {a.centre.x, a.centre.y - (line ? size * 0.6f : 0)}, size, {0.35f, 0.3f, 0.2f, 1});
    if (line) text.draw(line, {a.centre.x, a.centre.y + size * 0.7f}, size * 0.6f, {0.45f, 0.4f, 0.3f, 1});
}
}  // namespace

// Centred 10 units inside the panel's top right corner. At 90 units wide it overhangs the panel by
// 35.
AdRect interstitialClose() {
    return {{kPanel.centre.x + kPanel.size.x / 2 - 10, kPanel.centre.y - kPanel.size.y / 2 + 10}, {90, 90}};
}

std::vector<AdRect> adRects(const LocalAdService& ads) {
    std::vector<AdRect> out;
    if (ads.bannerTopLeft) out.push_back(kBanner);
    if (ads.rectBottomLeft) out.push_back(kRectLeft);
    if (ads.rectBottomRight) out.push_back(kRectRight);
    if (ads.interstitial) out.push_back(kFullScreen);
    return out;
}

bool pressAdvert(LocalAdService& ads, Vec2 p) {
    if (ads.interstitial) {
        // While an interstitial shows, every press is taken, including one that misses the close
        // mark, so none reaches what lies beneath.
        if (interstitialClose().contains(p)) ads.dismissInterstitial();
        return true;
    }
    for (const AdRect& a : adRects(ads))
        if (a.contains(p)) return true;
    return false;
}

void drawAdverts(SDL_Renderer* r, TextPainter& text, SDL_Texture* closeMark, const LocalAdService& ads) {
    // Needed for the see-through fills below.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (ads.bannerTopLeft) placeholder(r, text, kBanner, "Advert banner", nullptr);
    if (ads.rectBottomLeft) placeholder(r, text, kRectLeft, "Advert", "rectangle banner");
    if (ads.rectBottomRight) placeholder(r, text, kRectRight, "Advert", "rectangle banner");
    if (ads.interstitial) {
        SDL_FRect all = toSdl(kFullScreen);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 170);
        SDL_RenderFillRectF(r, &all);
        placeholder(r, text, kPanel, "Advertisement", ads.interstitial == 1 ? "network 1 - tap X to close" : "network 2 - tap X to close");
        SDL_FRect x = toSdl(interstitialClose());
        // The mark is drawn 70 wide inside its 90-wide press area, which forgives near misses.
        x = {x.x + 10, x.y + 10, x.w - 20, x.h - 20};
        SDL_RenderCopyF(r, closeMark, nullptr, &x);
    }
}

}  // namespace sb::sdl
