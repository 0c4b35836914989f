#pragma once
// A member a copy of its holder does not share: live state tied to one
// running world (Box2D bodies, fixtures, joints, their bookkeeping). The copy
// starts from a default value, so a component holding such state keeps the
// copy constructor the compiler writes, and every field it describes is copied.
#include <type_traits>
#include <utility>

namespace sb {

template <class T>
class Unshared {
public:
    Unshared() = default;
    Unshared(T v) : v_(std::move(v)) {}
    Unshared(const Unshared&) {}
    Unshared& operator=(const Unshared&) = delete;
    Unshared& operator=(T v) {
        v_ = std::move(v);
        return *this;
    }

    operator T&() { return v_; }
    operator const T&() const { return v_; }
    T& operator*() { return v_; }
    const T& operator*() const { return v_; }
    // A pointer is reached through; anything else is reached into.
    auto operator->() const {
        if constexpr (std::is_pointer_v<T>) return v_;
        else return &v_;
    }
    auto operator->() {
        if constexpr (std::is_pointer_v<T>) return v_;
        else return &v_;
    }

private:
    T v_{};
};

}  // namespace sb
