/*
 * Implements the rules that check field values, the registry of component types and the parts of a
 * component's life that involve its object and world. Types enter the registry through ComponentT,
 * and both invoke() and missingOperation() look up operations in the description stored there.
 * Changes of the enabled state, removal and sequences are handed to the world that holds the
 * object.
 */
#include "platform/component.h"

#include <algorithm>
#include <cstdio>

#include "platform/object.h"
#include "platform/world.h"

namespace sb {

const char* fieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Enum: return "enum";
        case FieldKind::Vec2: return "point";
        case FieldKind::Color: return "color";
        case FieldKind::ObjectRef: return "object";
        case FieldKind::ComponentRef: return "component";
        case FieldKind::ObjectList: return "object list";
        case FieldKind::FloatList: return "number list";
        case FieldKind::PointList: return "point list";
        case FieldKind::LayerMask: return "layer mask";
    }
    return "?";
}

namespace {
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
}  // namespace

std::string FieldRule::problem(double v) const {
    // Written as negated comparisons so that NaN, which compares false with everything, is refused
    // even by a rule without bounds.
    const bool low = aboveMin ? !(v > min) : !(v >= min), high = !(v <= max);
    if (!low && !high) return {};
    const std::string u = unit.empty() ? "" : " " + unit;
    std::string want;
    // Three wordings: positive("kg") refuses -5 with "must be above 0 kg, got -5", a rule with
    // just a maximum says "at most", and range(0, 1) refuses 2 with "must be 0 to 1, got 2".
    if (std::isinf(max)) want = (aboveMin ? "above " : "at least ") + number(min) + u;
    else if (std::isinf(min)) want = "at most " + number(max) + u;
    else want = (aboveMin ? "above " + number(min) + " and at most " : number(min) + " to ") + number(max) + u;
    return "must be " + want + ", got " + number(v);
}

std::string FieldRule::problem(const std::string& v) const {
    // A rule without names accepts any text.
    if (names.empty() || std::find(names.begin(), names.end(), v) != names.end()) return {};
    std::string known;
    for (auto& n : names) known += (known.empty() ? "\"" : ", \"") + n + "\"";
    return "must be one of " + known + ", got \"" + v + "\"";
}

FieldRule positive(std::string unit) {
    FieldRule r;
    r.min = 0;
    r.aboveMin = true;
    r.unit = std::move(unit);
    return r;
}
FieldRule atLeast(double min, std::string unit) {
    FieldRule r;
    r.min = min;
    r.unit = std::move(unit);
    return r;
}
FieldRule range(double min, double max, std::string unit) {
    FieldRule r = atLeast(min, std::move(unit));
    r.max = max;
    return r;
}
FieldRule oneOf(std::vector<std::string> names) {
    FieldRule r;
    r.names = std::move(names);
    return r;
}
FieldRule unit(std::string unit) {
    FieldRule r;
    r.unit = std::move(unit);
    return r;
}

const FieldDesc* ComponentType::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

Registry& Registry::instance() {
    // Created on first use, because component types register from static initialisers in several
    // source files, whose order is not fixed.
    static Registry r;
    return r;
}

void Registry::add(ComponentType t) {
    // The name is copied first, since the same call below uses it as the key and moves the type
    // away.
    std::string name = t.name;
    // Map entries keep their address as others are added, so the reference that staticType() holds
    // stays valid.
    types_.insert_or_assign(name, std::move(t));
}

const ComponentType* Registry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

Component::~Component() { life_.end(); }

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::tag() const { return object_->tag; }

void Component::setEnabled(bool on) {
    // The world hears of real changes only; setting the same value again does nothing.
    if (enabled_ == on) return;
    enabled_ = on;
    // A component not yet on an object, such as one straight from create(), just remembers the
    // flag.
    if (object_) object_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && !object_->destroyed() && object_->activeInHierarchy();
}

void Component::destroy() {
    if (destroyed_) return;
    // Takes effect at once: isActiveAndEnabled() is false from here on, ahead of the scheduled
    // removal, and a second call returns early.
    destroyed_ = true;
    if (object_) object_->world().scheduleDestroy(*object_);
}

void Component::startSequence(Seq seq) {
    // Without a live object the sequence is dropped and none of its steps are handed to the
    // sequencer.
    if (!object_ || object_->destroyed()) return;
    world().sequencer().start(world(), *this, std::move(seq));
}

std::vector<std::string> ComponentType::operationProblems(const Component& c) const {
    std::vector<std::string> out;
    // Spares types without operation references the walk over their fields.
    if (!hasOperationRefs) return out;
    for (auto& f : fields)
        if (f.operationProblem)
            if (std::string why = f.operationProblem(c); !why.empty()) out.push_back(name + "." + f.name + ": " + why);
    return out;
}

// With a component named, only that one is searched and the message lists the operations it does
// have; otherwise one component of the object offering the operation is enough. An unset operation
// or target counts as no problem, so a field left blank passes.
std::string missingOperation(const GameObject* target, const std::string& component, const std::string& op) {
    if (op.empty() || !target) return {};
    const std::string quoted = "\"" + op + "\"";
    if (!component.empty()) {
        const Component* c = target->getByName(component);
        if (!c) return "object \"" + target->name + "\" has no " + component;
        if (c->type().ops.count(op)) return {};
        std::string known;
        for (auto& [name, fn] : c->type().ops) known += (known.empty() ? "" : ", ") + name;
        return component + " has no operation " + quoted + (known.empty() ? " (it has none)" : " (it has " + known + ")");
    }
    for (auto& c : target->components())
        if (c->type().ops.count(op)) return {};
    return "no component of \"" + target->name + "\" has the operation " + quoted;
}

bool Component::invoke(const std::string& op) {
    // type() is virtual, so the operations are those of the concrete class, even when called
    // through a Component reference.
    auto& ops = type().ops;
    auto it = ops.find(op);
    if (it == ops.end()) return false;
    it->second(*this);
    return true;
}

}  // namespace sb
