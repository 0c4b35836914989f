#pragma once
// Scene objects and their transforms.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace sb {

class World;
class GameObject;

// Position, rotation about z (degrees, counter-clockwise) and scale, kept
// relative to the parent. World-space accessors compose the parents.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec2 position() const;
    void setPosition(Vec2 p);
    float rotation() const;
    void setRotation(float degrees);
    void rotate(float degrees) { setRotation(rotation() + degrees); }
    Vec2 lossyScale() const;

    Vec2 localPosition() const { return localPos_; }
    void setLocalPosition(Vec2 p);
    float localRotation() const { return localRot_; }
    void setLocalRotation(float degrees);
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) { localScale_ = s; }
    float depth = 0;  // z, for drawing order only
    // An upright child follows its parent's position and scale but not its
    // rotation (a ground probe under a rolling ball).
    bool upright = false;

    Vec2 transformPoint(Vec2 local) const;          // local point -> world
    Vec2 inverseTransformPoint(Vec2 world) const;   // world point -> local

    Transform* parent() const;
    // Re-parents keeping the world position and rotation; nullptr detaches.
    void setParent(Transform* parent);
    GameObject& gameObject() const { return owner_; }

private:
    friend class World;
    friend class Body;
    Vec2 fromParent(Vec2 local) const;   // local position -> world
    Vec2 toParent(Vec2 world) const;     // world position -> local
    float parentRotation() const;
    // Sets the world pose without telling physics (used by physics sync).
    void setPoseFromPhysics(Vec2 p, float degrees);
    void moved(Vec2 delta, bool rotated);

    GameObject& owner_;
    Vec2 localPos_;
    float localRot_ = 0;
    Vec2 localScale_{1, 1};
};

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;  // physics layer 0..31

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    void show() { setActive(true); }
    void hide() { setActive(false); }

    // Marks the object (and its children) for removal at the end of the frame.
    void destroy();
    bool destroyed() const { return destroyed_; }
    // Part of the running world (false while a loader is still filling it in).
    bool live() const { return live_; }
    void dontDestroyOnLoad();
    bool persistent() const;

    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // First component of the named type, or nullptr.
    Component* getByName(const std::string& typeName) const;
    // Searches this object and its descendants, depth first.
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }

    // Adds a component. It wakes at once when the object is live and active.
    template <class T>
    T* add() { return static_cast<T*>(addComponent(std::make_unique<T>())); }
    Component* addComponent(std::unique_ptr<Component> c);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* parent() const { return parent_; }
    // Child by name, or by a path "a/b/c".
    GameObject* find(const std::string& path) const;

    Lifetime& lifetime() { return life_; }
    uint64_t serial() const { return serial_; }
    // Whether a component here handles stay events (of triggers or of
    // collisions); delivery skips objects without one.
    bool hearsStays(bool trigger) const { return stayHandlers_ & (trigger ? kTriggerStays : kCollisionStays); }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    static constexpr uint8_t kCollisionStays = 1, kTriggerStays = 2;
    static uint8_t stayBitsOf(const ComponentType& t);
    void setStayHandlers(uint8_t bits);  // keeps the world's count of hearing objects
    void activationChanged(bool wasActive);
    void wakeComponents();
    // Takes a component into the list (without waking it).
    Component* attach(std::unique_ptr<Component> c);
    // Recounts the stay handlers after components were removed.
    void noteComponentsRemoved();

    World& world_;
    Transform transform_;
    Lifetime life_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<GameObject*> children_;
    GameObject* parent_ = nullptr;
    bool active_ = true;
    bool destroyed_ = false;
    bool live_ = false;        // part of the world (awake has run or will run)
    bool persistent_ = false;
    uint8_t stayHandlers_ = 0;
    uint64_t serial_ = 0;
};

// For a designer-set object that may be unset or already removed: nothing then.
inline void show(const Ref<GameObject>& r) {
    if (auto* o = r.get()) o->show();
}
inline void hide(const Ref<GameObject>& r) {
    if (auto* o = r.get()) o->hide();
}
inline void destroy(const Ref<GameObject>& r) {
    if (auto* o = r.get()) o->destroy();
}

}  // namespace sb
