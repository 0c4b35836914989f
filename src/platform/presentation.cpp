#include "platform/presentation.h"

#include <algorithm>

#include "platform/world.h"

namespace sb {

void SpriteRenderer::describe(Describe<SpriteRenderer>& d) {
    d.field("sprite", &SpriteRenderer::sprite).field("size", &SpriteRenderer::size, atLeast(0, "m"))
        .field("color", &SpriteRenderer::color).field("flipX", &SpriteRenderer::flipX)
        .field("order", &SpriteRenderer::order);
}

void Animator::describe(Describe<Animator>&) {}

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

void AudioSource::playOneShot(const std::string& c) {
    if (isActiveAndEnabled()) world().audio().play(c, volume, false, this);
}

void AudioSource::play() {
    if (isActiveAndEnabled()) world().audio().play(clip, volume, loop, this);
}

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
    d.tagField("targetTag", &CameraFollow::targetTag).field("smoothing", &CameraFollow::smoothing, atLeast(0, "1/s"))
        .field("offset", &CameraFollow::offset, unit("m")).field("useBounds", &CameraFollow::useBounds)
        .field("boundsMin", &CameraFollow::boundsMin, unit("m"))
        .field("boundsMax", &CameraFollow::boundsMax, unit("m"));
}

namespace {
Vec2 clampToBounds(Vec2 p, bool on, Vec2 lo, Vec2 hi) {
    if (!on) return p;
    p.x = std::clamp(p.x, lo.x, std::max(lo.x, hi.x));
    p.y = std::clamp(p.y, lo.y, std::max(lo.y, hi.y));
    return p;
}
}  // namespace

// The object followed stays the same while it is there with its tag, so the
// world is searched only when it goes.
GameObject* CameraFollow::target() {
    GameObject* t = target_.get();
    if (t && t->tag == targetTag && World::findable(*t)) return t;
    t = targetTag.empty() ? nullptr : world().findWithTag(targetTag);
    target_.reset(t);
    return t;
}

void CameraFollow::update() {
    GameObject* target = this->target();
    if (!target) return;
    Vec2 goal = clampToBounds(target->transform().position() + offset, useBounds, boundsMin, boundsMax);
    Vec2 here = transform().position();
    float k = smoothing <= 0 ? 1.f : std::min(1.f, smoothing * static_cast<float>(kFrameTime));
    transform().setPosition(here + (goal - here) * k);
}

void CameraFollow::snap() {
    if (GameObject* target = this->target())
        transform().setPosition(clampToBounds(target->transform().position() + offset, useBounds, boundsMin, boundsMax));
}

}  // namespace sb

namespace sb {
void TileMap::describe(Describe<TileMap>& d) {
    d.field("columns", &TileMap::columns, atLeast(0)).field("rows", &TileMap::rows, atLeast(0))
        .field("tileSize", &TileMap::tileSize, positive("m")).field("origin", &TileMap::origin, unit("m"))
        .field("tiles", &TileMap::tiles, atLeast(0));
}
}  // namespace sb
