/*
 * Shows the panels at a level's end and times the pop of the rating stars. showComplete stores the
 * rating and the current game time, and update then works out each star's age from that time;
 * until then since_ is negative and update returns at once.
 */
#include "level/levelresult.h"

#include <algorithm>

#include "platform/presentation.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {
constexpr float kPopTime = 0.25f;
const sb::Color kEarned{1, 0.82f, 0.1f, 1};
const sb::Color kNotEarned{0.2f, 0.2f, 0.28f, 0.55f};

void setColor(sb::GameObject& o, sb::Color c) {
    if (auto* img = o.get<sb::Image>()) img->color = c;
}
}  // namespace

void levelresult::describe(sb::Describe<levelresult>& d) {
    d.field("panel", &levelresult::panel).field("starstext", &levelresult::starstext).field("note", &levelresult::note)
        .field("r1", &levelresult::r1).field("r2", &levelresult::r2).field("r3", &levelresult::r3)
        .field("outoflives", &levelresult::outoflives).field("clip", &levelresult::clip)
        .field("first", &levelresult::first, sb::atLeast(0, "s")).field("spacing", &levelresult::spacing, sb::atLeast(0, "s"));
}

int levelresult::ratingFor(int stars) { return stars >= 15 ? 3 : stars >= 10 ? 2 : stars >= 5 ? 1 : 0; }

float levelresult::popScale(float t) {
    if (t <= 0) return 0;
    if (t >= kPopTime) return 1;
    // At 0.125 s u is 0.5 and the scale 1.3 * 0.5 / 0.66, about 0.98. Both branches give 1.3 at u
    // = 0.66, so the curve has no jump.
    const float u = t / kPopTime;
    // Up to 1.3 at two thirds of the way, then back to 1.
    return u < 0.66f ? 1.3f * u / 0.66f : 1.3f - 0.3f * (u - 0.66f) / 0.34f;
}

sb::GameObject* levelresult::slot(int i) const {
    const sb::Ref<sb::GameObject>* slots[] = {&r1, &r2, &r3};
    return slots[i]->get();
}

void levelresult::start() {
    for (auto* o : {panel.get(), outoflives.get()})
        if (o) o->hide();
}

void levelresult::showComplete(int stars, int rating) {
    rating_ = std::clamp(rating, 0, 3);
    shown_ = 0;
    since_ = world().gameTime();
    if (auto* t = starstext.get()) t->text = std::to_string(stars) + " / 15 stars";
    if (auto* t = note.get())
        t->text = rating_ == 3 ? "Every star!" : rating_ > 0 ? "Take all 15 for three stars" : "Take 5 stars to rate the level";
    for (int i = 0; i < 3; ++i)
        if (sb::GameObject* s = slot(i)) {
            // Unearned stars keep this look at full size, since update touches only the first
            // rating_ slots.
            setColor(*s, kNotEarned);
            s->transform().setLocalScale({1, 1});
        }
    if (auto* o = panel.get()) o->show();
}

void levelresult::showOutOfLives() {
    if (auto* o = outoflives.get()) o->show();
}

void levelresult::update() {
    if (since_ < 0) return;
    const float t = static_cast<float>(world().gameTime() - since_);
    for (int i = 0; i < rating_; ++i) {
        sb::GameObject* s = slot(i);
        // With the default timing the stars are due at 0.35, 0.65 and 0.95 s. Later ones are
        // younger still, so the loop can stop at the first negative age.
        const float age = t - (first + spacing * static_cast<float>(i));
        if (age < 0) break;
        // True once per star, so its colour and note come once; after a long frame, several due
        // stars catch up in this loop. shown_ advances even for an empty slot, or the stars after
        // it would never match.
        if (i == shown_) {
            ++shown_;
            if (s) setColor(*s, kEarned);
            if (auto* src = gameObject().get<sb::AudioSource>(); src && !clip.empty())
                src->playOneShot(clip + std::to_string(i + 1));
        }
        if (s) {
            const float k = popScale(age);
            s->transform().setLocalScale({std::max(k, 0.01f), std::max(k, 0.01f)});
        }
    }
}

SB_REGISTER_COMPONENT(levelresult);
