/*
 * Fades sprites by elapsed game time and labels by a fixed amount per frame, writing the colour
 * anew on each update.
 */
#include "presentation/fades.h"

#include <algorithm>

#include "platform/world.h"

SB_REGISTER_COMPONENT(fadeinout);
SB_REGISTER_COMPONENT(fadeoutin);
SB_REGISTER_COMPONENT(FadeText);

float fadeAlpha(float minimum, float maximum, float duration, float t) {
    // A duration of zero or less goes straight to the maximum without dividing. From 0 to 1 over 5
    // s, t = 1.25 gives u = 0.25 and alpha 0.15625.
    const float u = duration > 0 ? std::clamp(t / duration, 0.f, 1.f) : 1.f;
    return minimum + (maximum - minimum) * (3 * u * u - 2 * u * u * u);
}

void spritefade::start() {
    startTime = static_cast<float>(world().gameTime());
    sprite.reset(gameObject().get<sb::SpriteRenderer>());
}

void spritefade::update() {
    if (auto* s = sprite.get())
        s->color = {1, 1, 1, fadeAlpha(minimum, maximum, duration, static_cast<float>(world().gameTime()) - startTime)};
}

void FadeText::start() { textRef.reset(gameObject().get<sb::Text>()); }

void FadeText::update() {
    sb::Text* t = textRef.get();
    if (!t || t->color.a <= 0) return;
    alpha = t->color.a - 0.01f;
    t->color = {1, 1, 1, alpha};
}
