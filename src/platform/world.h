#pragma once
// The world: the objects of the running scene, the frame loop, time, physics,
// sequences, scene loading and the services components reach.
//
// One frame (World::frame):
//   1. input is already fed for this frame
//   2. game time advances by 1/60 s x time scale; physics steps of 0.02 s run
//      for the accumulated scaled time; each step: components' fixedUpdate,
//      the physics step, then that step's events (enter, stay, exit)
//   3. start() of components enabled since the last frame
//   4. every enabled component's update()
//   5. sequences whose wait is over resume
//   6. destroyed objects are removed
//   7. a pending scene load is carried out
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/services.h"
#include "platform/store.h"

namespace sb {

class Physics;
class PrefabLibrary;

constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kPhysicsStep = 0.02;
// Limits of one frame: physics steps past the eighth are dropped (a time scale
// above 9.6 cannot stall a frame), and objects destroyed in a chain past the
// sixteenth round are taken apart in the next frame. Each is reported once.
constexpr int kMaxStepsPerFrame = 8;
constexpr int kMaxDestroyRounds = 16;
// Rounds of start() a call may run: components a start() creates start in the
// next round; past this the rest wait for the next call (a next frame), so a
// start that spawns its own kind cannot hold a frame for ever.
constexpr int kMaxStartRounds = 16;

// Builds the objects of a scene into a world; the scene loader implements it.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Names of the build list, in index order.
    virtual const std::vector<std::string>& buildList() const = 0;
    // Creates the scene's objects (not yet awake). Throws on a bad scene.
    virtual void build(World& world, const std::string& name) = 0;
    // Creates a named resource (stored object template); nullptr if unknown.
    virtual GameObject* instantiateResource(World& world, const std::string& name) = 0;
    // The game's data folder, for the few files components read themselves.
    virtual std::string dataFolder() const { return {}; }
};

struct WorldServices {
    Store* store = nullptr;
    AdService* ads = nullptr;
    AppServices* app = nullptr;
    UrlOpener* urls = nullptr;
    SceneSource* scenes = nullptr;
};

class World {
public:
    explicit World(WorldServices services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- frame loop ---
    void frame();
    uint64_t frameCount() const { return frames_; }

    // --- time ---
    double gameTime() const { return gameTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double timeScale() const { return timeScale_; }
    // Pausing (scale 0) also writes saved progress through.
    void setTimeScale(double s);
    // Scaled duration of this frame (0 while paused).
    double frameTime() const { return kFrameTime * timeScale_; }
    double physicsStepTime() const { return kPhysicsStep; }
    uint64_t physicsSteps() const { return physicsSteps_; }
    uint64_t droppedSteps() const { return droppedSteps_; }     // past kMaxStepsPerFrame
    uint64_t deferredDestroys() const { return deferredDestroys_; }  // frames whose chain ran past kMaxDestroyRounds
    uint64_t deferredStarts() const { return deferredStarts_; }      // calls whose starts ran past kMaxStartRounds

    // --- objects ---
    // A new empty object in the scene (awake runs as components are added).
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    // A new object that wakes only when wake() is called on its root: loaders
    // set fields first.
    GameObject* createDormant(const std::string& name, GameObject* parent = nullptr);
    // First active, not destroyed object with the tag, or nullptr.
    GameObject* findWithTag(const std::string& tag) const;
    // Whether the finders can return the object: in the world and active.
    static bool findable(const GameObject& o);
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    // First active object by name.
    GameObject* findByName(const std::string& name) const;
    // A copy of an object and its children; awake runs at once.
    GameObject* instantiate(GameObject& original, std::optional<Vec2> position = {}, std::optional<float> rotation = {});
    // A copy of a named resource (stored object template); nullptr if unknown.
    GameObject* instantiateResource(const std::string& name, std::optional<Vec2> position = {});
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Wakes objects created outside a running scene build (loaders, tests).
    void wake(GameObject& root);

    // --- scenes ---
    void loadScene(const std::string& name);   // at the end of the frame
    void loadScene(int buildIndex);
    // Loads a scene now (start of a run).
    void loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const;
    // Whether the build list holds the scene.
    bool hasScene(const std::string& name) const;
    const std::vector<std::string>& sceneLoads() const { return sceneLoads_; }
    // The last scene that failed to build, with its message.
    const std::string& sceneError() const { return sceneError_; }

    // --- services ---
    Store& store() const { return *services_.store; }
    AdService& ads() const { return *services_.ads; }
    AppServices& appServices() const { return *services_.app; }
    UrlOpener& urls() const { return *services_.urls; }
    std::string dataFolder() const { return services_.scenes ? services_.scenes->dataFolder() : std::string(); }
    Input& input() { return input_; }
    Audio& audio() { return audio_; }
    Physics& physics() { return *physics_; }
    // Canvas pixels across the screen the world is seen on: 1280, or more on
    // a screen wider than 16:9 (it is always 720 high). The front end sets it.
    float viewWidth() const { return viewWidth_; }
    void setViewWidth(float w) { viewWidth_ = w; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    std::mt19937& random() { return rng_; }
    // The selected on-screen object: where the keyboard or pad focus stands,
    // or the button last pressed. Empty once it is gone or a scene loads.
    GameObject* selectedUi() const { return selectedUi_.get(); }
    void selectUi(GameObject* o) { selectedUi_.reset(o); }
    // Uniform integer in [lo, hi].
    int randomRange(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // --- engine internals used by objects and components ---
    void componentLive(Component& c);
    void componentEnabledChanged(Component& c);
    // `o`, or a component of it, was destroyed: it is taken apart at the end
    // of the frame.
    void scheduleDestroy(GameObject& o) { dying_.push_back(&o); }
    Sequencer& sequencer() { return sequencer_; }
    uint64_t nextSerial() { return ++serial_; }
    bool inEventDelivery() const { return deliveringEvents_; }
    // Objects with a component that handles stay events.
    std::size_t objectsHearingStays() const { return stayHearers_; }
    void setDeliveringEvents(bool on) { deliveringEvents_ = on; }

private:
    friend class GameObject;
    void runStarts();
    void removeDestroyed();
    void unloadScene();
    void carryOutSceneLoad();
    void adopt(GameObject& root);

    WorldServices services_;
    std::unique_ptr<Physics> physics_;
    Input input_;
    Audio audio_;
    Sequencer sequencer_;
    std::mt19937 rng_{12345};
    Ref<GameObject> selectedUi_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updaters_, fixedUpdaters_, toStart_;
    std::vector<GameObject*> dying_;  // objects scheduled by scheduleDestroy, repeats allowed
    bool deliveringEvents_ = false;
    std::size_t stayHearers_ = 0;

    uint64_t frames_ = 0, physicsSteps_ = 0, serial_ = 0, droppedSteps_ = 0, deferredDestroys_ = 0, deferredStarts_ = 0;
    double gameTime_ = 0, unscaledTime_ = 0, timeScale_ = 1, accumulator_ = 0;

    std::string sceneName_, sceneError_;
    std::optional<std::string> pendingScene_;
    std::vector<std::string> sceneLoads_;
    bool quitRequested_ = false;
    float viewWidth_ = 1280;
};

}  // namespace sb
