/*
 * Keeps the tree of game objects and works out their poses. A transform stores only local values
 * and climbs to the root for each world value, so nothing needs refreshing when a parent moves.
 * Setters change the local values, then moved() tells the components of the object and its
 * subtree. Activation, waking and destruction are handed to the World, and an object that is not
 * live yet changes without any such notice.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/physics.h"
#include "platform/world.h"

namespace sb {

// --- Transform ---

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform_ : nullptr; }

Vec2 Transform::fromParent(Vec2 local) const {
    auto* p = parent();
    if (!p) return local;
    // An upright transform takes the parent's position and scale but not its rotation. toParent
    // and parentRotation make the same choice, which keeps the conversions inverse to each other.
    if (!upright) return p->transformPoint(local);
    Vec2 s = p->lossyScale();
    return p->position() + Vec2{local.x * s.x, local.y * s.y};
}

Vec2 Transform::toParent(Vec2 world) const {
    auto* p = parent();
    if (!p) return world;
    if (!upright) return p->inverseTransformPoint(world);
    Vec2 s = p->lossyScale(), d = world - p->position();
    // An axis scaled to zero has no inverse, so it gives 0 and not a division by zero.
    return {s.x != 0 ? d.x / s.x : 0.f, s.y != 0 ? d.y / s.y : 0.f};
}

float Transform::parentRotation() const {
    auto* p = parent();
    return p && !upright ? p->rotation() : 0.f;
}

Vec2 Transform::position() const { return fromParent(localPos_); }

float Transform::rotation() const { return parentRotation() + localRot_; }

Vec2 Transform::lossyScale() const {
    auto* p = parent();
    if (!p) return localScale_;
    Vec2 s = p->lossyScale();
    return {s.x * localScale_.x, s.y * localScale_.y};
}

Vec2 Transform::transformPoint(Vec2 local) const {
    Vec2 s = lossyScale();
    // Scale, then rotate, then shift; inverseTransformPoint undoes these in reverse. At position
    // (1, 0) with scale 2 and rotation 90, local (1, 0) becomes (2, 0), then (0, 2), then (1, 2).
    return position() + sb::rotate({local.x * s.x, local.y * s.y}, rotation());
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    Vec2 s = lossyScale();
    Vec2 d = sb::rotate(world - position(), -rotation());
    return {s.x != 0 ? d.x / s.x : 0.f, s.y != 0 ? d.y / s.y : 0.f};
}

void Transform::setPosition(Vec2 p) {
    Vec2 before = position();
    localPos_ = toParent(p);
    moved(p - before, false);
}

void Transform::setLocalPosition(Vec2 p) {
    Vec2 before = position();
    localPos_ = p;
    moved(position() - before, false);
}

void Transform::setRotation(float degrees) {
    localRot_ = degrees - parentRotation();
    moved({}, true);
}

void Transform::setLocalRotation(float degrees) {
    localRot_ = degrees;
    moved({}, true);
}

// Sets the pose without calling moved(), so no component gets transformMoved for it.
void Transform::setPoseFromPhysics(Vec2 p, float degrees) {
    localPos_ = toParent(p);
    localRot_ = degrees - parentRotation();
}

void Transform::setParent(Transform* np) {
    // The world pose is read under the old parent and turned back into local values under the new
    // one, so the object stays where it is. The local scale is left alone, so its world size can
    // change.
    Vec2 pos = position();
    float rot = rotation();
    GameObject* self = &owner_;
    if (np) {
        // Refuse cycles: a parent may not be this object or one of its children.
        for (GameObject* o = &np->owner_; o; o = o->parent_)
            if (o == self) return;
    }
    if (auto* old = owner_.parent_) {
        auto& ch = old->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), self), ch.end());
    }
    GameObject* oldParent = owner_.parent_;
    owner_.parent_ = np ? &np->owner_ : nullptr;
    if (np) np->owner_.children_.push_back(self);
    localPos_ = toParent(pos);
    localRot_ = rot - parentRotation();
    if (oldParent != owner_.parent_)
        for (auto& c : owner_.components_) c->parentChanged(oldParent);
}

// Code moved this object: bodies in its subtree follow at once.
void Transform::moved(Vec2, bool) {
    if (!owner_.live_) return;
    for (auto& c : owner_.components_) c->transformMoved();
    for (auto* ch : owner_.children_) ch->transform_.moved({}, false);
}

// --- GameObject ---

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(world), transform_(*this) {
    serial_ = world.nextSerial();
}

GameObject::~GameObject() {
    // Components go first, while the object and its children are still whole.
    while (!components_.empty()) components_.pop_back();
    setStayHandlers(0);
    life_.end();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    // A destroyed object keeps its last state; it cannot be switched on again.
    if (active_ == on || destroyed_) return;
    bool was = activeInHierarchy();
    active_ = on;
    // The earlier state is passed along because active_ has already changed. Under an inactive
    // parent it is false before and after, and nothing is announced.
    activationChanged(was);
}

void GameObject::activationChanged(bool wasActive) {
    if (!live_) return;
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    // Children first on the way down, parents first on the way up.
    if (now) {
        // Loops by index, which still works if a call adds a component and the vector reallocates.
        for (std::size_t i = 0; i < components_.size(); ++i) world_.componentEnabledChanged(*components_[i]);
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (children_[i]->active_) children_[i]->activationChanged(false);
    } else {
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (children_[i]->active_) children_[i]->activationChanged(true);
        for (std::size_t i = 0; i < components_.size(); ++i) world_.componentEnabledChanged(*components_[i]);
    }
}

void GameObject::destroy() {
    if (destroyed_) return;
    // Set before the children are visited, so a repeated call returns at once and each object is
    // scheduled once, children before their parent.
    destroyed_ = true;
    for (auto* ch : children_) ch->destroy();
    world_.scheduleDestroy(*this);
}

// The mark sits on the root and persistent() reads it there, so it covers the whole tree.
void GameObject::dontDestroyOnLoad() {
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    root->persistent_ = true;
}

bool GameObject::persistent() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->persistent_;
}

Component* GameObject::getByName(const std::string& typeName) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->typeName() == typeName) return c.get();
    return nullptr;
}

uint8_t GameObject::stayBitsOf(const ComponentType& t) {
    return static_cast<uint8_t>((t.hasCollisionStay ? kCollisionStays : 0) | (t.hasTriggerStay ? kTriggerStays : 0));
}

void GameObject::setStayHandlers(uint8_t bits) {
    // Counts objects with a stay handler, not handlers: going from none to one adds 1, from one
    // kind to both changes nothing, and back to none takes 1 away. The destructor passes 0 to keep
    // the count right.
    if ((stayHandlers_ != 0) != (bits != 0)) bits ? ++world_.stayHearers_ : --world_.stayHearers_;
    stayHandlers_ = bits;
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    setStayHandlers(stayHandlers_ | stayBitsOf(raw->type()));
    components_.push_back(std::move(c));
    return raw;
}

void GameObject::noteComponentsRemoved() {
    uint8_t bits = 0;
    // Rebuilt from the components that remain, since another one may still have the same handler.
    for (auto& c : components_) bits |= stayBitsOf(c->type());
    setStayHandlers(bits);
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    Component* raw = attach(std::move(c));
    // On an object that is not live or not active, the component is only attached and the World is
    // not told here.
    if (live_ && activeInHierarchy()) world_.componentLive(*raw);
    return raw;
}

GameObject* GameObject::find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto* ch : children_) {
        if (ch->name != head || ch->destroyed_) continue;
        if (slash == std::string::npos) return ch;
        // A same-named sibling may hold the rest of the path, so a failed branch goes on to the
        // next child.
        if (auto* r = ch->find(path.substr(slash + 1))) return r;
    }
    return nullptr;
}

void GameObject::wakeComponents() {
    for (std::size_t i = 0; i < components_.size(); ++i) world_.componentLive(*components_[i]);
}

}  // namespace sb
