/*
 * Gives each supported member type a FieldTraits specialization, through which generic code can
 * load, check and write a component's members without knowing their types. set() parses JSON into
 * the member, check() applies a FieldRule to the value already stored, and toJson() writes it out.
 * Setting does not check the rule, so a caller that wants it enforced calls check() as well. Types
 * that hold handles set holdsRefs and add remap(), which redirects the handles through a function
 * from old object to new.
 */
#pragma once
// How component members are set from scene and prefab data.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace sb {

// A set of physics layers, bit i for layer i.
struct LayerMask {
    uint32_t bits = 0;
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined. A layer outside 0..31 is simply not in the set.
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

// Named physics layers; unknown names are errors.
int layerByName(const std::string& name);  // -1 when unknown
const std::vector<std::string>& layerNames();

// Parsers shared by the traits; each throws ConfigError with a plain message.
bool parseBool(const nlohmann::json& j);
int32_t parseInt(const nlohmann::json& j);
float parseFloat(const nlohmann::json& j);
std::string parseString(const nlohmann::json& j);
Vec2 parseVec2(const nlohmann::json& j);
Color parseColor(const nlohmann::json& j);
LayerMask parseLayerMask(const nlohmann::json& j);
int parseLayer(const nlohmann::json& j);
GameObject* parseObject(const nlohmann::json& j, RefResolver* r);
std::string missingComponentMessage(const GameObject& o, const std::string& type);
std::string enumProblem(const std::vector<std::string>& names, const nlohmann::json& got);

// Rule checks shared by the traits; each throws ConfigError with the reason.
void checkNumber(const FieldRule& r, double v);
void checkText(const FieldRule& r, const std::string& v);
nlohmann::json floatJson(float f);       // the shortest decimal that reads back as `f`
nlohmann::json colorJson(Color c);       // "#aarrggbb", as the map editor writes it
nlohmann::json layerMaskJson(LayerMask m);  // "ground|zombie", or the bits as a number

// Defaults for types without references. A specialization that declares its own toJson hides this
// one, and as template members are instantiated only when used, V has to convert to JSON only
// where this version is called.
template <class V>
struct PlainField {
    static constexpr bool holdsRefs = false;
    static std::string refType() { return {}; }
    static nlohmann::json toJson(const V& v) { return v; }
};

template <> struct FieldTraits<bool> : PlainField<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    // The parser runs before the assignment, so a refused value throws and leaves the member as it
    // was. The other single-value traits work the same way.
    static void set(bool& v, const nlohmann::json& j, RefResolver*) { v = parseBool(j); }
    static void check(const FieldRule&, bool) {}
};
template <> struct FieldTraits<int> : PlainField<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static void set(int& v, const nlohmann::json& j, RefResolver*) { v = parseInt(j); }
    static void check(const FieldRule& r, int v) { checkNumber(r, v); }
};
template <> struct FieldTraits<float> : PlainField<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static void set(float& v, const nlohmann::json& j, RefResolver*) { v = parseFloat(j); }
    static void check(const FieldRule& r, float v) { checkNumber(r, v); }
    // Replaces the default, which would widen the float and write digits that are only rounding
    // noise.
    static nlohmann::json toJson(float v) { return floatJson(v); }
};
template <> struct FieldTraits<std::string> : PlainField<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static void set(std::string& v, const nlohmann::json& j, RefResolver*) { v = parseString(j); }
    static void check(const FieldRule& r, const std::string& v) { checkText(r, v); }
};
template <> struct FieldTraits<Vec2> : PlainField<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
    static void set(Vec2& v, const nlohmann::json& j, RefResolver*) { v = parseVec2(j); }
    // Both coordinates must meet the same rule; x is tested first, so its problem is the one
    // reported when both fail.
    static void check(const FieldRule& r, Vec2 v) { checkNumber(r, v.x), checkNumber(r, v.y); }
    // The braces build a JSON array, [x, y], since the first element is not a string; this is the
    // form parseVec2 reads.
    static nlohmann::json toJson(Vec2 v) { return {floatJson(v.x), floatJson(v.y)}; }
};
template <> struct FieldTraits<Color> : PlainField<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static void set(Color& v, const nlohmann::json& j, RefResolver*) { v = parseColor(j); }
    static void check(const FieldRule&, Color) {}
    static nlohmann::json toJson(Color c) { return colorJson(c); }
};
template <> struct FieldTraits<LayerMask> : PlainField<LayerMask> {
    static constexpr FieldKind kind = FieldKind::LayerMask;
    static void set(LayerMask& v, const nlohmann::json& j, RefResolver*) { v = parseLayerMask(j); }
    static void check(const FieldRule&, LayerMask) {}
    static nlohmann::json toJson(LayerMask m) { return layerMaskJson(m); }
};
template <> struct FieldTraits<std::vector<float>> : PlainField<std::vector<float>> {
    static constexpr FieldKind kind = FieldKind::FloatList;
    static void set(std::vector<float>& v, const nlohmann::json& j, RefResolver*) {
        if (!j.is_array()) throw ConfigError("expected a list of numbers");
        // Clearing comes after the type test, so a value that is not a list leaves the old
        // contents. A list in the data replaces the member's elements and is not appended to them.
        v.clear();
        for (auto& e : j) v.push_back(parseFloat(e));
    }
    static void check(const FieldRule& r, const std::vector<float>& v) {
        // The rule applies to each element, not to the length of the list; an empty list passes.
        for (float f : v) checkNumber(r, f);
    }
    static nlohmann::json toJson(const std::vector<float>& v) {
        // Made an array explicitly, because a default json value is null and an empty list would
        // then not read back.
        nlohmann::json out = nlohmann::json::array();
        for (float f : v) out.push_back(floatJson(f));
        return out;
    }
};
template <> struct FieldTraits<std::vector<Vec2>> : PlainField<std::vector<Vec2>> {
    static constexpr FieldKind kind = FieldKind::PointList;
    static void set(std::vector<Vec2>& v, const nlohmann::json& j, RefResolver*) {
        if (!j.is_array()) throw ConfigError("expected a list of points");
        v.clear();
        for (auto& e : j) v.push_back(parseVec2(e));
    }
    static void check(const FieldRule& r, const std::vector<Vec2>& v) {
        for (Vec2 p : v) FieldTraits<Vec2>::check(r, p);
    }
    static nlohmann::json toJson(const std::vector<Vec2>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (Vec2 p : v) out.push_back(FieldTraits<Vec2>::toJson(p));
        return out;
    }
};

// Enumerations with names, `valueNames(E{})` beside the enum, are set by the
// value's name or its number.
template <class E>
    requires std::is_enum_v<E> && requires(E e) { valueNames(e); }
// The position of a name in valueNames is used directly as the enum value. The enumerators
// therefore have to run from 0 without gaps, in the order of their names.
struct FieldTraits<E> : PlainField<E> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::vector<std::string> names() {
        const auto n = valueNames(E{});
        return {n.begin(), n.end()};
    }
    static void set(E& v, const nlohmann::json& j, RefResolver*) {
        const auto n = names();
        // Stays -1 for a JSON value that is neither text nor a whole number, such as 1.0 or null,
        // so the range test below refuses it.
        int32_t i = -1;
        // An unknown name makes find return the end, which gives an index equal to n.size(). With
        // three names that is 3, and the range test below refuses it too.
        if (j.is_string()) i = static_cast<int32_t>(std::find(n.begin(), n.end(), j.get<std::string>()) - n.begin());
        else if (j.is_number_integer()) i = parseInt(j);
        if (i < 0 || static_cast<std::size_t>(i) >= n.size()) throw ConfigError(enumProblem(n, j));
        v = static_cast<E>(i);
    }
    static void check(const FieldRule&, E) {}
    // The bounds-checked at() throws std::out_of_range for a value that has no name.
    static nlohmann::json toJson(E v) { return names().at(static_cast<std::size_t>(v)); }
};

// Applies the mapping to one handle. The function is called only with a real object, so it need
// not handle null, but it may return null to clear the handle.
inline void remapRef(Ref<GameObject>& r, const std::function<GameObject*(GameObject*)>& f) {
    if (auto* o = r.get()) r.reset(f(o));
}

template <> struct FieldTraits<Ref<GameObject>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static constexpr bool holdsRefs = true;
    static std::string refType() { return {}; }
    static void set(Ref<GameObject>& v, const nlohmann::json& j, RefResolver* r) { v.reset(parseObject(j, r)); }
    static void check(const FieldRule&, const Ref<GameObject>&) {}
    // The target is not written: the output is null whether or not the handle is set.
    static nlohmann::json toJson(const Ref<GameObject>&) { return nullptr; }
    static void remap(Ref<GameObject>& v, const std::function<GameObject*(GameObject*)>& f) { remapRef(v, f); }
};

template <> struct FieldTraits<std::vector<Ref<GameObject>>> {
    static constexpr FieldKind kind = FieldKind::ObjectList;
    static constexpr bool holdsRefs = true;
    static std::string refType() { return {}; }
    static void set(std::vector<Ref<GameObject>>& v, const nlohmann::json& j, RefResolver* r) {
        if (!j.is_array()) throw ConfigError("expected a list of objects");
        v.clear();
        // An empty entry, such as null, becomes an empty handle and is not dropped, so positions
        // in the list match the data.
        for (auto& e : j) v.emplace_back(parseObject(e, r));
    }
    static void check(const FieldRule&, const std::vector<Ref<GameObject>>&) {}
    static nlohmann::json toJson(const std::vector<Ref<GameObject>>&) { return nlohmann::json::array(); }
    static void remap(std::vector<Ref<GameObject>>& v, const std::function<GameObject*(GameObject*)>& f) {
        for (auto& r : v) remapRef(r, f);
    }
};

// A handle to a component of type C on a referenced object.
template <class C>
    requires std::is_base_of_v<Component, C>
struct FieldTraits<Ref<C>> {
    // The data names an object, not a component. The component is then looked up on that object by
    // its type.
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static constexpr bool holdsRefs = true;
    static std::string refType() { return C::kTypeName; }
    static void set(Ref<C>& v, const nlohmann::json& j, RefResolver* r) {
        GameObject* o = parseObject(j, r);
        C* c = o ? o->template get<C>() : nullptr;
        // No object at all is a valid empty handle; an object without the component is an error.
        // Testing both pointers keeps the two cases apart.
        if (o && !c) throw ConfigError(missingComponentMessage(*o, C::kTypeName));
        v.reset(c);
    }
    static void check(const FieldRule&, const Ref<C>&) {}
    static nlohmann::json toJson(const Ref<C>&) { return nullptr; }
    static void remap(Ref<C>& v, const std::function<GameObject*(GameObject*)>& f) {
        C* c = v.get();
        if (!c) return;
        GameObject* o = f(&c->gameObject());
        // When the object maps to itself the handle is left alone, so it keeps this very component
        // without a new lookup. Otherwise it moves to the component of the same type on the new
        // object, or becomes empty if the object or the component is not there.
        if (o != &c->gameObject()) v.reset(o ? o->template get<C>() : nullptr);
    }
};

}  // namespace sb
