/*
 * Plays short effects when something in a fight changes, by comparing the present state with one
 * remembered from earlier frames. A rise in a stored count squashes and blinks a picture, a member
 * that disappears leaves a pop in its slot of the bar, and a gate that disappears is replaced by a
 * sinking picture of itself. The timed parts run as sequences started from start() or update(), so
 * they go on over later frames while the watching continues. The gate effect hands its last part
 * to the sinking component, which destroys the object it sits on.
 */
#include "presentation/boss_looks.h"

#include <algorithm>
#include <cmath>

#include "platform/presentation.h"
#include "platform/ui.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(HitReaction);
SB_REGISTER_COMPONENT(IndicatorBar);
SB_REGISTER_COMPONENT(OpeningGate);
SB_REGISTER_COMPONENT(SinkAway);

namespace {

// An object that is merely switched off, itself or through a parent, counts as gone just like a
// destroyed one.
bool gone(const sb::GameObject* o) { return !o || o->destroyed() || !o->activeInHierarchy(); }

}  // namespace

// --- HitReaction ---

void HitReaction::describe(sb::Describe<HitReaction>& d) {
    d.field("counter", &HitReaction::counter).field("sound", &HitReaction::sound)
        .field("squash", &HitReaction::squash, sb::range(0, 0.9f));
}

void HitReaction::start() {
    // Starts from the count already in the store, so hits counted earlier don't set off a
    // reaction.
    if (!counter.empty()) seen_ = world().store().getInt(counter);
}

void HitReaction::update() {
    if (counter.empty()) return;
    const int n = world().store().getInt(counter);
    // A rise of several in one frame gives one reaction. A fall, such as a reset to 0, gives none
    // but is remembered, so the next rise counts from there.
    if (n > seen_) startSequence(react());
    seen_ = n;
}

// Wider and lower at once, then springing back through a little overshoot;
// the picture blinks off twice meanwhile.
sb::Seq HitReaction::react() {
    // Looked up anew after each wait, since the renderer may have been removed in the meantime.
    auto sprite = [this] { return gameObject().get<sb::SpriteRenderer>(); };
    if (!sprite()) co_return;
    // Reactions can overlap. Only the first one notes the size, because a later one would measure
    // a picture that is already squashed.
    if (reacting_++ == 0) size_ = sprite()->size;
    if (!sound.empty())
        if (auto* a = gameObject().get<sb::AudioSource>()) a->playOneShot(sound);
    const double step = 1.0 / 60;
    for (double t = 0; t < kTime; t += step) {
        const float k = static_cast<float>(t / kTime);
        // The cosine starts at 1, crosses zero at a third of the time and ends at zero, while the
        // last factor fades it out. With squash 0.3 the picture starts 1.3 times as wide and 0.7
        // times as high; halfway s is about -0.11, so it is narrower and taller than normal.
        const float s = squash * std::cos(k * 3.14159265f * 1.5f) * (1 - k);
        if (auto* p = sprite()) {
            p->size = {size_.x * (1 + s), size_.y * (1 - s)};
            p->setShown(!(k > 0.15f && k < 0.27f) && !(k > 0.4f && k < 0.52f));
        }
        co_await sb::wait(step);
    }
    // The last reaction still running puts back the true size and shows the picture, which a blink
    // may have left hidden.
    if (--reacting_ == 0)
        if (auto* p = sprite()) {
            p->size = size_;
            p->setShown(true);
        }
}

// --- IndicatorBar ---

void IndicatorBar::describe(sb::Describe<IndicatorBar>& d) {
    d.field("members", &IndicatorBar::members).field("columns", &IndicatorBar::columns, sb::atLeast(1))
        .field("spacing", &IndicatorBar::spacing, sb::atLeast(0, "px")).field("lineGap", &IndicatorBar::lineGap, sb::unit("px"))
        .field("top", &IndicatorBar::top, sb::unit("px")).field("slotSize", &IndicatorBar::slotSize, sb::positive("px")).field("panel", &IndicatorBar::panel).field("socket", &IndicatorBar::socket).field("pop", &IndicatorBar::pop);
}

// The members come under the bar's canvas, centred across the screen.
void IndicatorBar::start() {
    const int n = static_cast<int>(members.size());
    // The length of the fullest row, at least 1 so an empty bar still gives a usable width.
    const int across = std::min(columns, std::max(n, 1));
    const float centre = centre_ = world().viewWidth() / 2;
    for (int i = 0; i < n; ++i) {
        // Three members with a spacing of 40 and room for more columns sit at -40, 0 and 40 from
        // the centre. A shorter last row keeps the columns of the rows above and is not centred by
        // itself.
        const float x = centre + spacing * (static_cast<float>(i % columns) - (static_cast<float>(across) - 1) / 2);
        slots_.push_back({x, top + lineGap * static_cast<float>(i / columns)});
    }
    // Sockets first, so the members are drawn over them.
    if (sb::GameObject* t = socket.get())
        for (int i = 0; i < n; ++i)
            if (i < columns || lineGap != 0) place(*t, slots_[i]);
    for (int i = 0; i < n; ++i) {
        const sb::Vec2 slot = slots_[i];
        sb::GameObject* m = members[i].get();
        // One entry for each member, even a null one, so the index also fits members and slots_. A
        // member already gone at the start is entered as not shown and gets no pop later.
        shown_.push_back(!gone(m));
        if (!m) continue;
        m->transform().setParent(&transform());
        m->transform().setLocalPosition(slot);
        // A mark made for the world shows its picture on the screen instead.
        if (auto* s = m->get<sb::SpriteRenderer>(); s && !m->get<sb::Image>()) {
            auto* img = m->add<sb::Image>();
            img->sprite = s->sprite;
            img->size = {slotSize, slotSize};
            s->setShown(false);
        }
    }
    if (auto* p = panel.get()) {
        // Half the last row's offset puts the panel midway between the first and last rows. Its
        // width is one spacing for each column plus 24, so three columns at 40 give 144; its
        // height is left alone.
        p->transform().setLocalPosition({centre, top + lineGap * static_cast<float>((n - 1) / columns) / 2});
        if (auto* img = p->get<sb::Image>()) img->size = {spacing * static_cast<float>(across) + 24, img->size.y};
        if (n == 0) p->hide();
    }
}

void IndicatorBar::place(sb::GameObject& original, sb::Vec2 slot) {
    sb::GameObject* copy = world().instantiate(original);
    copy->transform().setParent(&transform());
    copy->transform().setLocalPosition(slot);
    // Switches the copy on, so an inactive object can serve as the original.
    copy->setActive(true);
}

void IndicatorBar::update() {
    if (emptied_) return;
    // A window made wider or narrower: the bar stays centred.
    if (const float centre = world().viewWidth() / 2; centre != centre_) {
        for (sb::GameObject* c : gameObject().children())
            c->transform().setLocalPosition(c->transform().localPosition() + sb::Vec2{centre - centre_, 0});
        // The slots move along with the children, because later pops are placed from them.
        for (sb::Vec2& slot : slots_) slot.x += centre - centre_;
        centre_ = centre;
    }
    bool any = false;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i] && gone(members[i].get())) {
            // Cleared once and never set again, so each member pops at most once, even if it comes
            // back.
            shown_[i] = false;
            if (auto* t = pop.get()) place(*t, slots_[i]);
        }
        any = any || shown_[i];
    }
    // A bar that never had members stays out of this; one whose members were all gone at the start
    // leaves without a pop.
    if (!any && !shown_.empty()) {
        emptied_ = true;
        startSequence(goLater());
    }
}

// The last pop plays out before the bar goes.
sb::Seq IndicatorBar::goLater() {
    co_await sb::wait(1);
    gameObject().hide();
}

// --- OpeningGate ---

void OpeningGate::describe(sb::Describe<OpeningGate>& d) {
    d.field("gate", &OpeningGate::gate).field("time", &OpeningGate::time, sb::positive("s"))
        .field("sound", &OpeningGate::sound);
}

void OpeningGate::update() {
    if (opened_) return;
    const sb::GameObject* g = gate.get();
    if (!gone(g)) {
        // Place and picture are noted on every frame the gate is there, since they can't be read
        // from it once it is gone.
        seen_ = true;
        at_ = g->transform().position();
        if (auto* s = g->get<sb::SpriteRenderer>()) {
            sprite_ = s->sprite;
            size_ = s->size;
        }
        return;
    }
    // A gate that was never seen in place has not opened, so nothing is played for it.
    if (!seen_) return;
    opened_ = true;
    sb::GameObject* ghost = world().createObject("gate sinking");
    ghost->transform().setPosition(at_);
    auto* s = ghost->add<sb::SpriteRenderer>();
    s->sprite = sprite_;
    s->size = size_;
    s->order = -1;  // behind the ground it sinks into
    ghost->add<sb::ParticleSystem>()->effect = "blast";
    auto* sink = ghost->add<SinkAway>();
    // The picture's full height, so the sinking ends one height below where the gate stood.
    sink->depth = size_.y;
    sink->time = time;
    if (!sound.empty()) {
        auto* a = ghost->add<sb::AudioSource>();
        a->playOneShot(sound);
    }
}

// --- SinkAway ---

void SinkAway::describe(sb::Describe<SinkAway>& d) {
    d.field("depth", &SinkAway::depth, sb::atLeast(0, "m")).field("time", &SinkAway::time, sb::positive("s"));
}

void SinkAway::start() { startSequence(sink()); }

sb::Seq SinkAway::sink() {
    const sb::Vec2 from = transform().position();
    const double step = 1.0 / 60;
    for (double t = 0; t < time; t += step) {
        const float k = static_cast<float>(t / time);
        // A sideways tremble of at most 0.05 that fades to nothing by the end.
        const float shake = 0.05f * std::sin(static_cast<float>(t) * 70) * (1 - k);
        // Worked out from the starting place each time, so the tremble doesn't add up into a
        // drift. The drop grows with the square of the time: with a depth of 2 it is 0.5 at the
        // halfway point.
        transform().setPosition({from.x + shake, from.y - depth * k * k});
        co_await sb::wait(step);
    }
    // Removes the whole object, together with whatever other components it carries.
    gameObject().destroy();
}
