/*
 * Lists the configurable fields of the display and sound components and holds their behaviour
 * beyond plain state: using up animator triggers, sending sounds to the world's audio, and moving
 * the camera after a tagged object. Audio calls pass the source's own address, so stopping acts on
 * that source. Each frame the follow camera finds its target, works out a velocity and a lead,
 * eases towards the resting place, then applies the vertical band and last the bounds. The
 * target's last place and the lead carry over between frames; changing target discards only the
 * former.
 */
#include "platform/presentation.h"

#include <algorithm>

#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace sb {

void SpriteRenderer::describe(Describe<SpriteRenderer>& d) {
    d.field("sprite", &SpriteRenderer::sprite).field("size", &SpriteRenderer::size, atLeast(0, "m"))
        .field("color", &SpriteRenderer::color).field("flipX", &SpriteRenderer::flipX)
        .field("order", &SpriteRenderer::order);
}

// Describes no fields: parameters come into being when code sets them, and one never set reads as
// 0.
void Animator::describe(Describe<Animator>&) {}

// Uses up one firing per call, so a trigger set three times answers true three times and then
// false. The entry stays in the map at 0, which is why 0 is tested as well as a missing name;
// otherwise the count would drop to -1.
bool Animator::consumeTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || it->second == 0) return false;
    --it->second;
    return true;
}

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip).field("volume", &AudioSource::volume, range(0, 1)).field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
}

void AudioSource::start() {
    if (playOnAwake) play();
}

// Passes false for looping whatever the loop field says, but still uses this source's volume.
void AudioSource::playOneShot(const std::string& c) {
    if (isActiveAndEnabled()) world().audio().play(c, volume, false, this);
}

void AudioSource::play() {
    if (isActiveAndEnabled()) world().audio().play(clip, volume, loop, this);
}

// Has no active check, unlike play(), so a source already switched off can still be silenced.
void AudioSource::stop() { world().audio().stop(this); }

void AudioSource::onDisable() { world().audio().stopLoops(this); }

void AudioSource::onDestroy() { world().audio().stopLoops(this); }

void ParticleSystem::describe(Describe<ParticleSystem>& d) {
    d.field("emitting", &ParticleSystem::emitting)
        .field("effect", &ParticleSystem::effect, oneOf({"sparkle", "burst", "blast", "smoke"}))
        .field("color", &ParticleSystem::color);
}

void Camera::describe(Describe<Camera>& d) {
    d.field("halfHeight", &Camera::halfHeight, positive("m")).field("background", &Camera::background);
}

void CameraFollow::describe(Describe<CameraFollow>& d) {
    // lookAheadSpeed has to be above zero because update() divides by it. A lookAheadTurn of 0 is
    // allowed and freezes the lead except on a cut.
    d.tagField("targetTag", &CameraFollow::targetTag).field("smoothing", &CameraFollow::smoothing, atLeast(0, "1/s"))
        .field("offset", &CameraFollow::offset, unit("m")).field("useBounds", &CameraFollow::useBounds)
        .field("boundsMin", &CameraFollow::boundsMin, unit("m"))
        .field("boundsMax", &CameraFollow::boundsMax, unit("m"))
        .field("lookAhead", &CameraFollow::lookAhead, atLeast(0, "m"))
        .field("lookAheadSpeed", &CameraFollow::lookAheadSpeed, positive("m/s"))
        .field("lookAheadTurn", &CameraFollow::lookAheadTurn, atLeast(0, "1/s"))
        .field("below", &CameraFollow::below, atLeast(0, "m")).field("above", &CameraFollow::above, atLeast(0, "m"))
        .field("ground", &CameraFollow::ground).field("groundProbe", &CameraFollow::groundProbe, atLeast(0, "m"))
        .field("cutDistance", &CameraFollow::cutDistance, atLeast(0, "m"));
}

// The bounds are for a 16:9 view; a wider one sees more to each side, so its
// centre keeps that much further from the edges.
Vec2 CameraFollow::clamped(Vec2 p) const {
    if (!useBounds) return p;
    const auto* cam = gameObject().get<Camera>();
    const float halfH = cam ? cam->halfHeight : Camera::kDefaultHalfHeight;
    // Extra pixels become world units at 2 * halfH per canvas height, and half of them fall on
    // each side, so the twos cancel. A view wider by half the canvas height, at a half height of
    // 6, moves each limit in by 3. A narrower view leaves the limits as they are.
    const float wider = std::max(0.f, (world().viewWidth() - kCanvasWidth) / kCanvasHeight * halfH);
    float lo = boundsMin.x + wider, hi = boundsMax.x - wider;
    // std::clamp needs lo <= hi. Bounds from 0 to 4 with 3 taken off each side give lo 3 and hi 1,
    // so the camera settles on the middle, 2.
    if (hi < lo) lo = hi = (boundsMin.x + boundsMax.x) / 2;
    p.x = std::clamp(p.x, lo, hi);
    p.y = std::clamp(p.y, boundsMin.y, std::max(boundsMin.y, boundsMax.y));
    return p;
}

// The object followed stays the same while it is there with its tag, so the
// world is searched only when it goes.
GameObject* CameraFollow::target() {
    GameObject* t = target_.get();
    if (t && t->tag == targetTag && World::findable(*t)) return t;
    t = targetTag.empty() ? nullptr : world().findWithTag(targetTag);
    target_.reset(t);
    // last_ belongs to the previous target. Keeping seen_ set would turn the gap between the two
    // into a huge speed or a false cut.
    seen_ = false;
    return t;
}

bool CameraFollow::standing(Vec2 at) {
    // With no ground layers the target never counts as standing, so under an active band the
    // camera rises only when the band pushes it.
    if (!ground.bits) return false;
    QueryFilter solid{ground, false};
    // The circle reaches 0.15 above and below the probe point: with the default probe of 0.6, from
    // 0.45 to 0.75 under the target's centre.
    return world().physics().overlapCircle(at - Vec2{0, groundProbe}, 0.15f, solid) != nullptr;
}

void CameraFollow::update() {
    GameObject* target = this->target();
    if (!target) return;
    const Vec2 p = target->transform().position();
    const float dt = static_cast<float>(kFrameTime);
    Vec2 v;
    if (auto* b = target->get<Body>()) v = b->velocity();
    else if (seen_) v = (p - last_) * (1 / dt);
    // Must be worked out before last_ is overwritten below, as must the velocity of a target
    // without a Body.
    const bool cut = seen_ && cutDistance > 0 && distance(p, last_) > cutDistance;
    last_ = p;
    seen_ = true;

    const float want = lookAhead * std::clamp(v.x / lookAheadSpeed, -1.f, 1.f);
    // The wanted lead grows with speed up to lookAhead: at half of lookAheadSpeed, a lookAhead of
    // 2 wants 1. The min stops a large turn rate from overshooting, and a cut takes the new lead
    // at once.
    lead_ = cut ? want : lead_ + (want - lead_) * std::min(1.f, lookAheadTurn * dt);
    const float k = cut || smoothing <= 0 ? 1.f : std::min(1.f, smoothing * dt);
    const Vec2 here = transform().position();
    const Vec2 rest = p + offset;
    // Smoothing trails a moving target by v (1 - k) / k a frame; aiming that
    // much further keeps the lead ahead of the target rather than eaten up.
    const float speed = std::clamp(v.x, -2 * lookAheadSpeed, 2 * lookAheadSpeed);
    // At k = 0.25 the camera trails by (1 - 0.25) / 0.25 = 3 frames of travel. k is above zero
    // here, since a smoothing of 0 has already made it 1.
    const float trail = lookAhead > 0 && k < 1 ? speed * dt * (1 - k) / k : 0;
    Vec2 next{here.x + (rest.x + lead_ + trail - here.x) * k, here.y + (rest.y - here.y) * k};
    if (below > 0 && !cut) {
        // Off the ground the camera only comes down; the band holds the rest.
        if (rest.y > here.y && !standing(p)) next.y = here.y;
        // Comes after the hold above so that it wins over it: with the target at 10, above 3 and
        // below 2, the camera stays between 7 and 12 even in mid-jump.
        next.y = std::clamp(next.y, p.y - above, p.y + below);
    }
    transform().setPosition(clamped(next));
}

// Goes straight to the resting place, skipping smoothing and band but keeping the current lead.
// Setting last_ as well keeps the next update() from taking an earlier place of the target for
// movement.
void CameraFollow::snap() {
    if (GameObject* target = this->target()) {
        last_ = target->transform().position();
        seen_ = true;
        transform().setPosition(clamped(last_ + offset + Vec2{lead_, 0}));
    }
}

}  // namespace sb

namespace sb {
void TileMap::describe(Describe<TileMap>& d) {
    d.field("columns", &TileMap::columns, atLeast(0)).field("rows", &TileMap::rows, atLeast(0))
        .field("tileSize", &TileMap::tileSize, positive("m")).field("origin", &TileMap::origin, unit("m"))
        .field("tiles", &TileMap::tiles, atLeast(0));
}
}  // namespace sb
