/*
 * Moves background pictures so that a few of them cover an endless scroll, and fits a single one
 * to the screen's width. The tile lists take a camera first, then hand a direction and a step to
 * the shared pass(), which puts tiles that have left the view at the far end and then moves the
 * whole list. The two-copy loop needs no camera: it clones its object on waking, moves by the
 * ball's body speed and jumps back by one picture width. The ball is found by its tag, in some
 * cases only after a short wait, so the code runs without one until then.
 */
#include "presentation/backgrounds.h"

#include <cmath>
#include <cstdio>

#include "level/names.h"
#include "platform/ui.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(ScrollingBackground);
SB_REGISTER_COMPONENT(ScrollingBackground1);
SB_REGISTER_COMPONENT(ScrollingBackground123);
SB_REGISTER_COMPONENT(ScrollBackground);
SB_REGISTER_COMPONENT(ratio);

// Goes by the world's object order, so with several active cameras the earliest object wins. Null
// when none is active, which callers have to check.
sb::Camera* mainCamera(sb::World& world) {
    for (auto& o : world.objects())
        if (auto* c = o->get<sb::Camera>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

float cameraAspect(const sb::World& world) { return world.viewWidth() / sb::kCanvasHeight; }

namespace {

// An upright rectangle kept as centre and full size; the edges are worked out from half the size.
struct Bounds {
    sb::Vec2 centre, size;
    float left() const { return centre.x - size.x / 2; }
    float right() const { return centre.x + size.x / 2; }
    float bottom() const { return centre.y - size.y / 2; }
    float top() const { return centre.y + size.y / 2; }
};

// A sprite's rendered bounds in the world.
Bounds boundsOf(const sb::GameObject& o) {
    // An object without a sprite renderer gets size 0, so its four edges fall on its position. The
    // scale is taken without its sign, since a mirrored picture would otherwise have its left and
    // right edges swapped.
    const auto* s = o.get<sb::SpriteRenderer>();
    sb::Vec2 scale = o.transform().lossyScale();
    sb::Vec2 size = s ? sb::Vec2{s->size.x * std::fabs(scale.x), s->size.y * std::fabs(scale.y)} : sb::Vec2{};
    return {o.transform().position(), size};
}

void placeAt(sb::GameObject& o, sb::Vec2 p) {
    o.transform().setPosition(p);
    o.transform().depth = 0;
}

// Sets both references together: when nothing carries the tag, the script is cleared along with
// the object.
void lookUpBall(sb::World& w, sb::Ref<sb::GameObject>& p, sb::Ref<CatControl>& script) {
    p.reset(w.findWithTag(tags::p));
    script.reset(p ? p.get()->get<CatControl>() : nullptr);
}

}  // namespace

// --- tile lists ---

void tilescroller::takeCamera() {
    cam.reset(mainCamera(world()));
    // Without a camera the sizes stay as they were and cam stays empty, which makes pass() try
    // again.
    if (!cam) return;
    heightCamera = 2 * cam.get()->halfHeight;
    widthCamera = heightCamera * cameraAspect(world());
}

void tilescroller::pass(Direction d, sb::Vec2 step) {
    // A scene that picks its camera late (the chosen ball's) gets it here.
    if (!cam) takeCamera();
    const sb::Camera* c = cam.get();
    if (!c) return;
    const sb::Vec2 eye = c->transform().position();
    const Bounds view{eye, {widthCamera, heightCamera}};
    // The first tile, or a later one strictly further along `key`.
    auto extreme = [&](auto key) {
        // The comparison is strict, so of tiles with equal keys the first in the list is taken.
        // The result can be dereferenced below because the tile being tested is itself in the
        // list, so at least one exists.
        sb::GameObject* best = nullptr;
        for (auto& r : sprites)
            if (auto* o = r.get(); o && (!best || key(boundsOf(*o)) > key(boundsOf(*best)))) best = o;
        return best;
    };
    for (auto& r : sprites) {
        sb::GameObject* tile = r.get();
        if (!tile) continue;
        const Bounds b = boundsOf(*tile);
        // Only a tile wholly past the edge is moved. With the view's left edge at -10 and tiles 12
        // wide centred at -17, -5 and 7, the first ends at -11, so it goes to 7 + 6 + 6 = 19. It
        // also takes the other tile's y.
        if (d == Direction::Left && b.right() < view.left()) {
            const Bounds a = boundsOf(*extreme([](const Bounds& t) { return t.centre.x; }));
            placeAt(*tile, {a.centre.x + a.size.x / 2 + b.size.x / 2, a.centre.y});
        } else if (d == Direction::Right && b.left() > view.right()) {
            // The key is negated, so the largest key belongs to the leftmost tile; the upward case
            // finds the lowest one in the same way.
            const Bounds a = boundsOf(*extreme([](const Bounds& t) { return -t.centre.x; }));
            placeAt(*tile, {a.centre.x - a.size.x / 2 - b.size.x / 2, a.centre.y});
        } else if (d == Direction::Up && b.bottom() > view.top()) {
            const Bounds a = boundsOf(*extreme([](const Bounds& t) { return -t.centre.y; }));
            placeAt(*tile, {a.centre.x, a.centre.y - a.size.y / 2 - b.size.y / 2});
        } else if (d == Direction::Down && b.top() < view.bottom()) {
            const Bounds a = boundsOf(*extreme([](const Bounds& t) { return t.centre.y; }));
            placeAt(*tile, {a.centre.x, a.centre.y + a.size.y / 2 + b.size.y / 2});
        }
        // Recycled tiles take the step too, so they keep pace with the rest of the list.
        tile->transform().setPosition(tile->transform().position() + step);
    }
}

void tilescroller::passAtRate(float newX) {
    // At rate 0 the whole pass is left out, including the recycling and the late search for a
    // camera.
    if (newX == 0) return;
    const float dt = static_cast<float>(world().frameTime());
    // The minus sign makes the step agree with the direction: a time of 0.02, newX 3 and Speed 2
    // give -0.12, to the left, while a negative newX gives a step to the right.
    pass(newX > 0 ? Direction::Left : Direction::Right, {-dt * newX * Speed, 0});
}

namespace {
// Describes the base's fields for each list type, so the three share the same field names.
template <class T>
void describeTiles(sb::Describe<T>& d) {
    d.field("sprites", &T::sprites).field("Speed", &T::Speed).field("heightCamera", &T::heightCamera)
        .field("widthCamera", &T::widthCamera);
}
}  // namespace

void ScrollingBackground::describe(sb::Describe<ScrollingBackground>& d) { describeTiles(d); }

void ScrollingBackground::awake() {
    takeCamera();
    startSequence(scrolling());
}

sb::Seq ScrollingBackground::scrolling() {
    co_await sb::wait(0.2);
    // This is the list's one lookup; while the script reference is empty the loop below keeps
    // waiting without moving anything.
    lookUpBall(world(), p, playerscript);
    for (;;) {
        if (auto* c = playerscript.get()) passAtRate(c->newX);
        co_await sb::wait(0.02);
    }
}

void ScrollingBackground1::describe(sb::Describe<ScrollingBackground1>& d) {
    describeTiles(d);
    d.field("playerspeed", &ScrollingBackground1::playerspeed);
}

void ScrollingBackground1::awake() {
    lookUpBall(world(), p, playerscript);
    takeCamera();
}

void ScrollingBackground1::update() {
    // The chosen ball may only be switched on after this list woke.
    if (!playerscript) lookUpBall(world(), p, playerscript);
    // Without a ball the last rate stays in force, so the tiles keep sliding; before one is found,
    // that is the value described for the field.
    if (auto* c = playerscript.get()) playerspeed = c->newX;
    passAtRate(playerspeed);
}

void ScrollingBackground123::describe(sb::Describe<ScrollingBackground123>& d) {
    describeTiles(d);
    d.field("Dir", &ScrollingBackground123::Dir);
}

void ScrollingBackground123::awake() { takeCamera(); }

void ScrollingBackground123::update() {
    const float s = static_cast<float>(world().frameTime()) * Speed;
    // Each step must point the way its direction says, because pass() tests only the edge the
    // tiles are moving towards. A Dir outside 0 to 3 matches no case and the tiles stand still.
    switch (static_cast<Direction>(Dir)) {
        case Direction::Up: pass(Direction::Up, {0, s}); break;
        case Direction::Down: pass(Direction::Down, {0, -s}); break;
        case Direction::Left: pass(Direction::Left, {-s, 0}); break;
        case Direction::Right: pass(Direction::Right, {s, 0}); break;
    }
}

// --- the two-copy loop ---

namespace {
// Set while a ScrollBackground copies its object: the copy's own
// ScrollBackground removes itself instead of copying again.
bool copying = false;
}  // namespace

void ScrollBackground::describe(sb::Describe<ScrollBackground>& d) {
    d.field("speed", &ScrollBackground::speed).field("initPos", &ScrollBackground::initPos)
        .field("thistime", &ScrollBackground::thistime);
}

float ScrollBackground::width() const { return boundsOf(gameObject()).size.x; }

void ScrollBackground::awake() {
    if (copying) {
        destroy();
        return;
    }
    initPos = transform().localPosition().x;
    // The flag has to be up for the whole of instantiate() and down right after it: without it
    // each copy would make another copy, and left up it would make the next background remove its
    // own component.
    copying = true;
    sb::GameObject* copy = world().instantiate(gameObject());
    copying = false;
    const float w = width();
    copy->transform().setParent(&transform());
    // As a child the copy moves with this object and takes on its scale, so its own scale is set
    // to 1.
    copy->transform().setLocalScale({1, 1});
    copy->transform().setLocalPosition({w, 0});
    startSequence(findBall());
}

sb::Seq ScrollBackground::findBall() {
    co_await sb::wait(0.01);
    if (auto* b = world().findWithTag(tags::p)) target.reset(b->get<sb::Body>());
    // Set whether or not a ball was found; without one, fixedUpdate() works with speed 0.
    thistime = true;
}

void ScrollBackground::fixedUpdate() {
    if (!thistime) return;
    const sb::Body* b = target.get();
    const float v = b ? b->velocity().x : 0;
    sb::Transform& t = transform();
    t.setLocalPosition(t.localPosition() + sb::Vec2{-v * speed * static_cast<float>(world().physicsStepTime()), 0});
    const float w = width();
    // How far the picture has gone left of its start; the shifts below bring it back between 0 and
    // one width. At scale 1, with a width of 20 and a start at 0, reaching -20.1 puts it at -0.1,
    // just where the copy was, so the jump doesn't show. Moving the other way, 0.1 becomes -19.9
    // and the copy takes over at 0.1.
    const float d = initPos - t.localPosition().x;
    if (v > 0 && d > w) t.setLocalPosition(t.localPosition() + sb::Vec2{w, 0});
    else if (v <= 0 && d < 0) t.setLocalPosition(t.localPosition() + sb::Vec2{-w, 0});
}

// --- screen fit ---

void ratio::awake() { fit(); }

void ratio::update() {
    if (world().viewWidth() != fittedWidth_) fit();
}

void ratio::fit() {
    // Noted before the early return, so a missing picture is reported once for each new width and
    // not on every frame.
    fittedWidth_ = world().viewWidth();
    const auto* s = gameObject().get<sb::SpriteRenderer>();
    const sb::Camera* c = mainCamera(world());
    if (!s || s->sprite.empty()) {
        std::fprintf(stderr, "Sprite is null.\n");
        return;
    }
    if (cameraAspect(world()) < 1) std::fprintf(stderr, "Portrait screen means SpriteBackground has a gap at the bottom!\n");
    // With a half height of 5 and an aspect of 1.6 the view is 16 wide, so a picture 8 wide is
    // scaled by 2. Without a camera the width comes out as 0. The height is not fitted: myhight is
    // used directly as the vertical scale.
    const float viewWidth = 2 * (c ? c->halfHeight : 0) * cameraAspect(world());
    transform().setLocalScale({viewWidth / s->size.x, myhight});
    transform().setLocalPosition({0, 0});
    transform().depth = 100;
}
