#pragma once
// Placeholders for the local ad service: banners at their corners and a
// dismissable interstitial. They only show what the service holds; game
// timers run on underneath.
#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/advert_areas.h"
#include "platform/math.h"
#include "platform/services.h"

namespace sb::sdl {

class TextPainter;

// Canvas rectangles of what the service shows, in drawing order.
std::vector<AdRect> adRects(const LocalAdService& ads);
AdRect interstitialClose();

// A press on an advert: the close mark dismisses the interstitial; a press
// anywhere on a placeholder is taken by it. True when taken.
bool pressAdvert(LocalAdService& ads, Vec2 p);

void drawAdverts(SDL_Renderer* r, TextPainter& text, SDL_Texture* closeMark, const LocalAdService& ads);

}  // namespace sb::sdl
