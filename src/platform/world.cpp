/*
 * Moves the running scene on one frame at a time and owns its objects from creation to removal. A
 * frame adds scaled time to an accumulator, spends it in fixed physics steps, then runs starts,
 * updates and due sequences. Destroying an object or asking for a scene only leaves a note; the
 * removal and the load come at the frame's end, when no loop over components is running. Objects
 * made dormant are filled in first and woken later, which is how copies and whole scenes get their
 * fields before awake().
 */
#include "platform/world.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "platform/physics.h"

namespace sb {

World::World(WorldServices services) : services_(services), physics_(std::make_unique<Physics>(*this)) {}

// Removal runs the components' last callbacks and calls into physics, so physics must outlive it.
// Clearing objects_ afterwards takes whatever the round limit left behind.
World::~World() {
    sequencer_.clear();
    for (auto& o : objects_) o->destroy();
    removeDestroyed();
    objects_.clear();
    physics_.reset();
}

// A negative scale counts as 0. The store is flushed only on the change from running to paused, so
// setting 0 again writes nothing.
void World::setTimeScale(double s) {
    s = s < 0 ? 0 : s;
    if (s == 0 && timeScale_ != 0 && services_.store) services_.store->flush();
    timeScale_ = s;
    input_.setPaused(s == 0);
}

// --- frame loop ---

void World::frame() {
    ++frames_;
    unscaledTime_ += kFrameTime;
    const double dt = kFrameTime * timeScale_;
    gameTime_ += dt;
    accumulator_ += dt;

    // Components queued since the last frame start before their first fixedUpdate(). The second
    // call below catches those enabled during the physics steps, ahead of update().
    runStarts();
    int steps = 0;
    // The small tolerance lets a sum that rounding left just under a step still count. At scale 1,
    // six frames from an empty accumulator run 0, 1, 1, 1, 1 and 1 steps; the sixth has almost
    // exactly 0.02 left.
    while (accumulator_ + 1e-9 >= kPhysicsStep) {
        accumulator_ -= kPhysicsStep;
        if (++steps > kMaxStepsPerFrame) {
            // The step just subtracted is the added 1. At scale 12 a frame brings 0.2 s: eight
            // steps run, the ninth subtraction leaves 0.02, and 1 + 1 = 2 steps are dropped.
            const auto dropped = static_cast<uint64_t>((accumulator_ + 1e-9) / kPhysicsStep) + 1;
            if (droppedSteps_ == 0)
                std::fprintf(stderr, "stompball: time scale %g needs more than %d physics steps a frame; %llu dropped "
                                     "(reported once)\n", timeScale_, kMaxStepsPerFrame,
                             static_cast<unsigned long long>(dropped));
            droppedSteps_ += dropped;
            accumulator_ = 0;
            break;
        }
        // The count is taken first, so components added by a fixedUpdate() wait for the next step,
        // and indexing survives the vector growing. Disabled components keep their place in the
        // list and are skipped by live_.
        const std::size_t n = fixedUpdaters_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = fixedUpdaters_[i];
            if (c && c->live_) c->fixedUpdate();
        }
        physics_->step(static_cast<float>(kPhysicsStep));
        ++physicsSteps_;
    }
    runStarts();
    const std::size_t n = updaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (c && c->live_) c->update();
    }
    sequencer_.resumeDue(gameTime_);
    input_.endFrame();
    removeDestroyed();
    carryOutSceneLoad();
}

void World::runStarts() {
    for (int rounds = 0; !toStart_.empty(); ++rounds) {
        if (rounds == kMaxStartRounds) {
            if (deferredStarts_++ == 0)
                std::fprintf(stderr, "stompball: components started more than %d rounds of new components in one go; "
                                     "the rest start later (reported once)\n", kMaxStartRounds);
            return;
        }
        // The queue is swapped out because start() may enable further components; they land in the
        // emptied toStart_ and form the next round.
        std::vector<Component*> batch;
        batch.swap(toStart_);
        for (Component* c : batch) {
            // Cleared even when the component is then skipped: one disabled before its start can
            // be queued again when it is next enabled.
            c->startQueued_ = false;
            if (c->live_ && !c->started_ && !c->destroyed_ && !c->object_->destroyed_) {
                c->started_ = true;
                c->start();
            }
        }
    }
}

// --- components ---

void World::componentLive(Component& c) { componentEnabledChanged(c); }

// Brings live_ in line with the object's and the component's own state, and calls onEnable() or
// onDisable() only on a change. An active object's component is awoken even if it is itself
// disabled.
void World::componentEnabledChanged(Component& c) {
    GameObject& o = *c.object_;
    if (!o.live_ || c.destroyed_) return;
    const bool objectActive = !o.destroyed_ && o.activeInHierarchy();
    if (objectActive && !c.awoken_) {
        // Set before the call, so an awake() that switches its own component on or off does not
        // run a second time.
        c.awoken_ = true;
        c.awake();
    }
    // Read after awake(), which may have disabled or destroyed the component.
    const bool should = objectActive && c.enabled_ && !c.destroyed_;
    if (should == c.live_) return;
    c.live_ = should;
    if (!should) {
        c.onDisable();
        return;
    }
    const ComponentType& t = c.type();
    // The flag outlasts a disable, so switching off and on again does not list the component twice
    // and update it twice a frame.
    if (t.hasUpdate && !c.inUpdaters_) { c.inUpdaters_ = true; updaters_.push_back(&c); }
    if (t.hasFixedUpdate && !c.inFixed_) { c.inFixed_ = true; fixedUpdaters_.push_back(&c); }
    if (!c.started_ && !c.startQueued_) { c.startQueued_ = true; toStart_.push_back(&c); }
    c.onEnable();
}

// Only the objects scheduled are visited, in creation order (the order of
// objects_), so a frame that destroys a star does not walk the whole level.
// Objects destroyed by the callbacks of one round are taken apart in the next.
void World::removeDestroyed() {
    int rounds = 0;
    const auto bySerial = [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; };
    while (!dying_.empty()) {
        if (rounds++ == kMaxDestroyRounds) {
            if (deferredDestroys_++ == 0)
                std::fprintf(stderr, "stompball: objects destroyed in a chain of more than %d rounds; the rest go "
                                     "next frame (reported once)\n", kMaxDestroyRounds);
            break;
        }
        std::vector<GameObject*> touched;
        touched.swap(dying_);
        std::sort(touched.begin(), touched.end(), bySerial);
        // An object may be scheduled several times; sorting by serial puts the repeats side by
        // side.
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        std::vector<GameObject*> gone;
        // A touched object may be staying and only losing a component, so the objects to delete
        // are listed apart.
        for (GameObject* o : touched)
            if (o->destroyed_) gone.push_back(o);

        auto dying = [](const Component* c) { return c->destroyed_ || c->object_->destroyed_; };
        std::vector<Component*> doomed;
        for (GameObject* o : touched)
            for (auto& c : o->components_)
                if (dying(c.get())) doomed.push_back(c.get());
        // Every onDisable() of the round comes before the first onDestroy(). Clearing each flag
        // before its callback keeps it from running twice.
        for (Component* c : doomed)
            if (c->live_) { c->live_ = false; c->onDisable(); }
        for (Component* c : doomed)
            if (c->awoken_) { c->awoken_ = false; c->onDestroy(); }
        // Survivors hear about contacts that end with the dying colliders.
        physics_->deliverPending();
        // Callbacks are done, so the order may change to address order for the binary search.
        // Sequences and update lists must drop these pointers before the components are freed
        // below.
        std::sort(doomed.begin(), doomed.end());
        const auto isDoomed = [&](const Component* c) { return std::binary_search(doomed.begin(), doomed.end(), c); };
        sequencer_.endOwned(isDoomed);
        for (auto* list : {&updaters_, &fixedUpdaters_, &toStart_})
            list->erase(std::remove_if(list->begin(), list->end(), isDoomed), list->end());

        for (GameObject* o : touched) {
            if (o->destroyed_) continue;
            auto& cs = o->components_;
            // Tested against the doomed list, not destroyed_: a component destroyed by the
            // callbacks above has not had its own yet and waits for the next round.
            auto end = std::remove_if(cs.begin(), cs.end(), [&](auto& c) { return isDoomed(c.get()); });
            if (end == cs.end()) continue;
            cs.erase(end, cs.end());
            o->noteComponentsRemoved();
        }
        for (GameObject* o : gone) {
            if (auto* p = o->parent_; p && !p->destroyed_) {
                auto& ch = p->children_;
                ch.erase(std::remove(ch.begin(), ch.end(), o), ch.end());
            }
        }
        // Children before parents (children are made after them), so every
        // destructor finds its object whole.
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
            // The search relies on objects_ being in serial order. Emptied slots count as not
            // less, which holds because the highest serials go first: with 3, 5, 8 and the last
            // two gone, 5 is sought in 3, 5, empty.
            auto slot = std::lower_bound(objects_.begin(), objects_.end(), *it,
                                         [](const auto& o, const GameObject* g) { return o && o->serial_ < g->serial_; });
            if (slot != objects_.end() && slot->get() == *it) slot->reset();
        }
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    }
}

// --- objects ---

GameObject* World::createDormant(const std::string& name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject* o = objects_.back().get();
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    return o;
}

GameObject* World::createObject(const std::string& name, GameObject* parent) {
    GameObject* o = createDormant(name, parent);
    o->live_ = true;
    return o;
}

void World::wake(GameObject& root) {
    // The tree is listed, parents first, before any awake() can change it. All of it goes live
    // first, so an awake() can already find the others.
    std::vector<GameObject*> order;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        order.push_back(&o);
        for (auto* ch : o.children_) collect(*ch);
    };
    collect(root);
    for (auto* o : order) o->live_ = true;
    for (auto* o : order)
        if (!o->destroyed_ && o->activeInHierarchy()) o->wakeComponents();
}

bool World::findable(const GameObject& o) { return o.live() && !o.destroyed() && o.activeInHierarchy(); }

GameObject* World::findWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o->tag == tag && findable(*o)) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->tag == tag && findable(*o)) out.push_back(o.get());
    return out;
}

GameObject* World::findByName(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name == name && findable(*o)) return o.get();
    return nullptr;
}

GameObject* World::instantiate(GameObject& original, std::optional<Vec2> position, std::optional<float> rotation) {
    std::map<GameObject*, GameObject*> copies;
    std::function<GameObject*(GameObject&, GameObject*)> copy = [&](GameObject& src, GameObject* parent) {
        GameObject* o = createDormant(src.name, parent);
        // Recorded for the remapping below, which must wait for the whole tree: a field may point
        // at a child copied later.
        copies[&src] = o;
        o->tag = src.tag;
        o->layer = src.layer;
        o->active_ = src.active_;
        o->transform_.localPos_ = src.transform_.localPos_;
        o->transform_.localRot_ = src.transform_.localRot_;
        o->transform_.localScale_ = src.transform_.localScale_;
        o->transform_.depth = src.transform_.depth;
        o->transform_.upright = src.transform_.upright;
        for (auto& c : src.components_)
            if (!c->destroyed_) o->attach(c->clone());
        for (auto* ch : src.children_)
            if (!ch->destroyed_) copy(*ch, o);
        return o;
    };
    // The copy stands at the original's world pose, at the top of the scene.
    Vec2 pos = original.transform_.position();
    float rot = original.transform_.rotation();
    Vec2 scale = original.transform_.lossyScale();
    GameObject* root = copy(original, nullptr);
    // The root has no parent, so its local pose is its world pose.
    root->transform_.localPos_ = position.value_or(pos);
    root->transform_.localRot_ = rotation.value_or(rot);
    root->transform_.localScale_ = scale;
    // Handles into the copied tree point at the copies.
    auto remap = [&](GameObject* o) -> GameObject* {
        // A handle to something outside the copied tree keeps its target.
        auto it = copies.find(o);
        return it == copies.end() ? o : it->second;
    };
    for (auto& [src, dst] : copies)
        for (auto& c : dst->components_)
            for (auto& f : c->type().fields)
                if (f.remap) f.remap(*c, remap);
    wake(*root);
    return root;
}

GameObject* World::instantiateResource(const std::string& name, std::optional<Vec2> position) {
    if (!services_.scenes) return nullptr;
    GameObject* o = services_.scenes->instantiateResource(*this, name);
    if (!o) return nullptr;
    // Placed before waking, so awake() already sees the position.
    if (position) o->transform_.localPos_ = *position;
    wake(*o);
    return o;
}

// --- scenes ---

void World::loadScene(const std::string& name) { pendingScene_ = name; }

void World::loadScene(int buildIndex) {
    if (!services_.scenes) return;
    auto& list = services_.scenes->buildList();
    if (buildIndex >= 0 && buildIndex < static_cast<int>(list.size())) pendingScene_ = list[buildIndex];
}

int World::sceneIndex() const {
    if (!services_.scenes) return -1;
    auto& list = services_.scenes->buildList();
    auto it = std::find(list.begin(), list.end(), sceneName_);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool World::hasScene(const std::string& name) const {
    if (!services_.scenes) return false;
    auto& list = services_.scenes->buildList();
    return std::find(list.begin(), list.end(), name) != list.end();
}

void World::loadSceneNow(const std::string& name) {
    pendingScene_ = name;
    carryOutSceneLoad();
}

void World::carryOutSceneLoad() {
    if (!pendingScene_) return;
    std::string name = *pendingScene_;
    // Cleared before the build, so a load requested by a callback during this one stays pending
    // for a later frame.
    pendingScene_.reset();
    if (services_.store) services_.store->flush();
    if (!services_.scenes) return;

    // Build the new scene beside the old one, so a bad scene leaves the
    // running one as it was.
    const std::size_t mark = objects_.size();
    try {
        services_.scenes->build(*this, name);
    } catch (const std::exception& e) {
        sceneError_ = e.what();
        std::fprintf(stderr, "stompball: scene \"%s\" failed to load: %s\n", name.c_str(), e.what());
        // Everything from mark on belongs to the failed build; the running scene lies below it.
        for (std::size_t i = mark; i < objects_.size(); ++i) objects_[i]->destroy();
        removeDestroyed();
        return;
    }
    // Collected now, because removing the old objects shifts the indexes.
    std::vector<GameObject*> fresh;
    for (std::size_t i = mark; i < objects_.size(); ++i) fresh.push_back(objects_[i].get());
    // Only roots are checked, so a persistent root's children are not destroyed here, whatever
    // their own mark.
    for (std::size_t i = 0; i < mark; ++i)
        if (!objects_[i]->parent_ && !objects_[i]->persistent_) objects_[i]->destroy();
    // The new objects are not live yet, so the old scene's last callbacks cannot find them, and
    // sceneName_ still holds the old name.
    removeDestroyed();

    sceneName_ = name;
    sceneError_.clear();
    // The scene's physics starts on a frame's edge, so it plays out the same
    // whatever ran before it (a lost attempt, the menus).
    accumulator_ = 0;
    sceneLoads_.push_back(name);
    // Every object of the scene is there before the first awake, so awake()
    // finds any of them by tag.
    for (GameObject* o : fresh) o->live_ = true;
    for (GameObject* o : fresh)
        if (!o->parent_) wake(*o);
}

}  // namespace sb
