#pragma once
// Components: the behaviour attached to scene objects, and the one place where
// each component type describes its configurable fields and bound operations.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/sequence.h"

namespace sb {

class World;
class GameObject;
class Transform;
class Collider;
class Component;

// The other party of a contact or trigger event.
struct Contact {
    GameObject* other = nullptr;     // never null when delivered
    Collider* otherCollider = nullptr;
    Collider* self = nullptr;
    Vec2 point;                      // contacts only: a world point of the touch
    Vec2 normal;                     // contacts only: points from the other party toward this one
};

// Bad configuration: a field value of the wrong type, an unknown field or a
// reference that does not resolve. The loader adds file and object.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resolves references while fields are set from data: an object id of a scene
// file, or a name path inside a prefab.
struct RefResolver {
    virtual ~RefResolver() = default;
    virtual GameObject* resolve(const nlohmann::json& value) = 0;
};

enum class FieldKind { Bool, Int, Float, String, Enum, Vec2, Color, ObjectRef, ComponentRef, ObjectList, FloatList, PointList, LayerMask };
const char* fieldKindName(FieldKind k);

// What a text field names, so the checker can verify it.
enum class FieldMeaning { Plain, SceneName, Tag, Operation };

// What a field accepts beyond its type, checked wherever data sets it: a
// range for numbers (each coordinate of a point, each item of a list), the
// names a choice allows, and the unit a designer sees.
struct FieldRule {
    double min = -HUGE_VAL, max = HUGE_VAL;
    bool aboveMin = false;  // min itself is refused
    std::vector<std::string> names;
    std::string unit;
    // Empty when the value is allowed, else why not: "must be above 0, got -5".
    std::string problem(double v) const;
    std::string problem(const std::string& v) const;
};
// Rules for describe(), as in d.field("mass", &Body::mass, positive("kg")).
FieldRule positive(std::string unit = {});
FieldRule atLeast(double min, std::string unit = {});
FieldRule range(double min, double max, std::string unit = {});
FieldRule oneOf(std::vector<std::string> names);
FieldRule unit(std::string unit);

struct FieldDesc {
    std::string name;
    FieldKind kind;
    std::string refType;  // component type of a ComponentRef
    FieldMeaning meaning = FieldMeaning::Plain;
    FieldRule rule;
    std::function<nlohmann::json(const Component&)> value;  // current value as data (references: null)
    std::function<void(Component&, const nlohmann::json&, RefResolver*)> set;  // parses and checks the rule
    // Calls `f` on every handle the field holds (for remapping copies).
    std::function<void(Component&, const std::function<GameObject*(GameObject*)>&)> remap;
    // An operation reference: why the operation it names is missing from its
    // target, or empty when it is there (or nothing is named).
    std::function<std::string(const Component&)> operationProblem;
};

struct ComponentType {
    std::string name;
    std::vector<FieldDesc> fields;
    std::map<std::string, std::function<void(Component&)>> ops;
    std::function<std::unique_ptr<Component>()> create;
    bool hasUpdate = false, hasFixedUpdate = false;
    // Overrides onCollisionStay / onTriggerStay: stays are delivered only to
    // objects holding such a component.
    bool hasCollisionStay = false, hasTriggerStay = false;
    bool hasOperationRefs = false;

    const FieldDesc* field(const std::string& n) const;
    // "Type.field: why" for each operation reference of `c` that names an
    // operation its target lacks.
    std::vector<std::string> operationProblems(const Component& c) const;
};

// Every registered component type, by name.
class Registry {
public:
    static Registry& instance();
    void add(ComponentType t);
    const ComponentType* find(const std::string& name) const;
    const std::map<std::string, ComponentType>& all() const { return types_; }

private:
    std::map<std::string, ComponentType> types_;
};

class Component {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object that is active through its parents, not destroyed.
    bool isActiveAndEnabled() const;
    // Removes this component at the end of the frame.
    void destroy();

    virtual const ComponentType& type() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    const std::string& typeName() const { return type().name; }

    // Entry points, called by the engine.
    virtual void awake() {}        // on creation, with fields set
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}        // before its first frame, the first time it is enabled
    virtual void update() {}       // every rendered frame
    virtual void fixedUpdate() {}  // every physics step, before the physics world steps
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onCollisionStay(const Contact&) {}
    virtual void onCollisionExit(const Contact&) {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onDestroy() {}

    // Starts a delayed step sequence owned by this component.
    void startSequence(Seq seq);

    // Calls a bound operation by name; false when the type has none.
    bool invoke(const std::string& op);

    Lifetime& lifetime() { return life_; }
    bool awoken() const { return awoken_; }
    bool isDestroyed() const { return destroyed_; }

private:
    friend class GameObject;
    friend class World;
    friend class Transform;
    // Code moved this component's object; physics parts follow it.
    virtual void transformMoved() {}
    // The object was hung under another parent (or none); `oldParent` is the
    // one it had.
    virtual void parentChanged(GameObject* oldParent) {}

    GameObject* object_ = nullptr;
    Lifetime life_;
    bool enabled_ = true;
    bool awoken_ = false, started_ = false, live_ = false, destroyed_ = false;
    bool startQueued_ = false, inUpdaters_ = false, inFixed_ = false;
};

// Why `target` cannot carry out `op` (on its component `component`, or on any
// when that is empty); empty when it can, or when `op` or `target` is unset.
std::string missingOperation(const GameObject* target, const std::string& component, const std::string& op);

// Typed field handling: how a C++ member maps to a data value.
template <class V>
struct FieldTraits;

template <class T>
class Describe {
public:
    explicit Describe(ComponentType& t) : t_(t) {}

    template <class V, class C>
        requires std::is_base_of_v<C, T>
    Describe& field(const char* name, V C::*member, FieldRule rule = {}) {
        using Traits = FieldTraits<V>;
        FieldDesc d;
        d.name = name;
        d.kind = rule.names.empty() ? Traits::kind : FieldKind::Enum;
        d.refType = Traits::refType();
        if constexpr (requires { Traits::names(); })
            if (rule.names.empty()) rule.names = Traits::names();
        d.rule = rule;
        d.value = [member](const Component& c) { return Traits::toJson(static_cast<const T&>(c).*member); };
        d.set = [member, rule = std::move(rule)](Component& c, const nlohmann::json& j, RefResolver* r) {
            V& v = static_cast<T&>(c).*member;
            Traits::set(v, j, r);
            Traits::check(rule, v);
        };
        if constexpr (Traits::holdsRefs) {
            d.remap = [member](Component& c, const std::function<GameObject*(GameObject*)>& f) {
                Traits::remap(static_cast<T&>(c).*member, f);
            };
        }
        t_.fields.push_back(std::move(d));
        return *this;
    }
    // A text field holding a scene name or a tag.
    template <class C>
    Describe& sceneField(const char* name, std::string C::*member) { return textField(name, member, FieldMeaning::SceneName); }
    template <class C>
    Describe& tagField(const char* name, std::string C::*member) { return textField(name, member, FieldMeaning::Tag); }
    // A text field naming an operation of the component `component` names on
    // the object `target` holds (of any of its components when that is empty).
    template <class C>
    Describe& operationField(const char* name, std::string C::*member, Ref<GameObject> C::*target,
                             std::string C::*component) {
        textField(name, member, FieldMeaning::Operation);
        t_.fields.back().operationProblem = [=](const Component& c) {
            const T& self = static_cast<const T&>(c);
            return missingOperation((self.*target).get(), self.*component, self.*member);
        };
        t_.hasOperationRefs = true;
        return *this;
    }
    Describe& op(const char* name, void (T::*fn)()) {
        t_.ops[name] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }

private:
    template <class C>
    Describe& textField(const char* name, std::string C::*member, FieldMeaning m) {
        field(name, member);
        t_.fields.back().meaning = m;
        return *this;
    }
    ComponentType& t_;
};

// Base of every concrete component: gives it its type, its copy and the
// registration of its description. `T::describe(Describe<T>&)` lists fields
// and operations; a type without it has none.
template <class T, class Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    static const ComponentType& staticType() {
        static const ComponentType& t = registerType();
        return t;
    }
    const ComponentType& type() const override { return staticType(); }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }

private:
    static const ComponentType& registerType();
};

template <class T>
concept Describable = requires(Describe<T>& d) { T::describe(d); };

template <class T, class Base>
const ComponentType& ComponentT<T, Base>::registerType() {
    ComponentType t;
    t.name = T::kTypeName;
    t.create = [] { return std::make_unique<T>(); };
    t.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    t.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    t.hasCollisionStay = !std::is_same_v<decltype(&T::onCollisionStay), void (Component::*)(const Contact&)>;
    t.hasTriggerStay = !std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(const Contact&)>;
    if constexpr (Describable<T>) {
        Describe<T> d(t);
        T::describe(d);
    }
    Registry::instance().add(std::move(t));
    return *Registry::instance().find(T::kTypeName);
}

// Registers a component type at start-up; place once in the type's .cpp.
#define SB_REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const ::sb::ComponentType& sb_registered_##T = T::staticType()

// Declares the registered name of a component class.
#define SB_COMPONENT(T)                                  \
public:                                                  \
    static constexpr const char* kTypeName = #T;         \
                                                         \
private:

}  // namespace sb
