#pragma once
// Handles to objects and components that read empty once the target is gone.
#include <memory>

namespace sb {

// Everything a handle can point at owns a life token; the token dies with it.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    const std::shared_ptr<char>& token() const { return token_; }
    void end() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U>
    Ref(const Ref<U>& o) { reset(o.get()); }

    void reset(T* p = nullptr) {
        ptr_ = p;
        if (p) life_ = p->lifetime().token(); else life_.reset();
    }
    T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace sb
