#pragma once
// What an object shows and plays: sprite, animator parameters, sound source,
// particles, camera. State only; the front end draws and plays it.
#include <map>
#include <string>
#include <variant>

#include "platform/component.h"
#include "platform/fields.h"

namespace sb {

class SpriteRenderer : public ComponentT<SpriteRenderer> {
    SB_COMPONENT(SpriteRenderer)
public:
    static void describe(Describe<SpriteRenderer>& d);
    std::string sprite;     // picture name
    Vec2 size{1, 1};        // picture size in world units, for drawing and bounds
    Color color;
    bool flipX = false;     // mirrored
    int order = 0;          // drawing order within a layer
    // Shown is the component's enabled flag.
    bool shown() const { return isActiveAndEnabled(); }
    void setShown(bool on) { setEnabled(on); }
};

// Integer, float and trigger parameters of an animation state machine.
// Prefab pose rules map values to pictures; the engine only keeps the values.
class Animator : public ComponentT<Animator> {
    SB_COMPONENT(Animator)
public:
    static void describe(Describe<Animator>& d);
    void setInteger(const std::string& name, int v) { ints_[name] = v; }
    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    void setTrigger(const std::string& name) { ++triggers_[name]; }
    int getInteger(const std::string& name) const { auto it = ints_.find(name); return it == ints_.end() ? 0 : it->second; }
    float getFloat(const std::string& name) const { auto it = floats_.find(name); return it == floats_.end() ? 0.f : it->second; }
    // How often a trigger was fired; the drawing side may consume them.
    int triggerCount(const std::string& name) const { auto it = triggers_.find(name); return it == triggers_.end() ? 0 : it->second; }
    bool consumeTrigger(const std::string& name);
    const std::map<std::string, int>& integers() const { return ints_; }
    const std::map<std::string, float>& floats() const { return floats_; }

private:
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> triggers_;
};

class AudioSource : public ComponentT<AudioSource> {
    SB_COMPONENT(AudioSource)
public:
    static void describe(Describe<AudioSource>& d);
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    void start() override;
    // A loop ends with its source (music players removing themselves); a
    // one-shot plays out.
    void onDisable() override;
    void onDestroy() override;
    void playOneShot(const std::string& clip);
    void play();
    void stop();
};

class ParticleSystem : public ComponentT<ParticleSystem> {
    SB_COMPONENT(ParticleSystem)
public:
    static void describe(Describe<ParticleSystem>& d);
    bool emitting = true;
    std::string effect = "sparkle";
    Color color;
    void play() { emitting = true; }
    void stop() { emitting = false; }
};

// An orthographic camera: `halfHeight` world units above and below its centre.
class Camera : public ComponentT<Camera> {
    SB_COMPONENT(Camera)
public:
    static void describe(Describe<Camera>& d);
    static constexpr float kDefaultHalfHeight = 6;
    float halfHeight = kDefaultHalfHeight;
    Color background{0.45f, 0.75f, 0.95f, 1};
};

// Keeps the camera on the object tagged `targetTag` (the scene names it;
// empty follows nothing), smoothly, inside the bounds when they are set
// (max > min; they are for a 16:9 view, and narrow on a wider one).
// Switched off, the camera stays put.
//
// With `lookAhead` the view leads the target in its direction of travel, by
// up to that many metres at `lookAheadSpeed`. With a band (`below` > 0) the
// camera keeps the target no more than `below` under its centre and `above`
// over it, and climbs back to the resting height (`offset`) only while the
// target stands on one of the `ground` layers, so a jump does not drop the
// ground out of view. A target that moves more than `cutDistance` in one
// frame (a respawn) is cut to, not swept to.
class CameraFollow : public ComponentT<CameraFollow> {
    SB_COMPONENT(CameraFollow)
public:
    static void describe(Describe<CameraFollow>& d);
    std::string targetTag;
    float smoothing = 8;     // per second; 0 snaps
    Vec2 offset{0, 1};
    bool useBounds = false;  // the scene loader bounds it by the map unless set
    Vec2 boundsMin, boundsMax;
    float lookAhead = 0;        // m; 0 looks straight at the target
    float lookAheadSpeed = 6;   // m/s of the target for the whole look-ahead
    float lookAheadTurn = 1.5f; // per second: how fast the lead follows a turn
    float below = 0, above = 0; // m; the band, off while below is 0
    LayerMask ground{0};        // what the target stands on
    float groundProbe = 0.6f;   // m under the target's centre where ground is felt
    float cutDistance = 0;      // m in one frame; 0 never cuts
    void update() override;
    void snap();
    float lead() const { return lead_; }

private:
    GameObject* target();
    Vec2 clamped(Vec2 p) const;
    bool standing(Vec2 at);
    Ref<GameObject> target_;
    Vec2 last_;
    bool seen_ = false;  // last_ holds the target's place of the frame before
    float lead_ = 0;
};

}  // namespace sb

namespace sb {

// A grid of terrain tiles from the map editor, for drawing. Tile (0, 0) is the
// top-left tile; `origin` is the world position of the map's top-left corner.
class TileMap : public ComponentT<TileMap> {
    SB_COMPONENT(TileMap)
public:
    static void describe(Describe<TileMap>& d);
    int columns = 0, rows = 0;
    float tileSize = 1;
    Vec2 origin;
    std::vector<float> tiles;  // tile numbers, row by row; 0 is empty
    int tileAt(int col, int row) const {
        if (col < 0 || row < 0 || col >= columns || row >= rows) return 0;
        auto i = static_cast<std::size_t>(row * columns + col);
        return i < tiles.size() ? static_cast<int>(tiles[i]) : 0;
    }
};

}  // namespace sb
