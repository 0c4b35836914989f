#pragma once
// Delayed step sequences: C++20 coroutines owned by a component.
//
//   sb::Seq DelaySomething2() { hide(); co_await wait(0.3); unfreeze(); }
//   void OnZombiePush() { startSequence(DelaySomething2()); }
//
// The first step runs at once when started; `co_await wait(s)` ends on the
// first frame whose game time has passed the wake time, so any wait ends on a
// later frame and time scale 0 holds every sequence. A sequence ends when its
// component's object is destroyed or its scene unloads.
#include "platform/coroutine.h"
#include <utility>
#include <vector>

namespace sb {

class World;
class Component;

class Seq {
public:
    struct promise_type {
        World* world = nullptr;
        double wake = 0;
        Seq get_return_object() { return Seq{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Seq() = default;
    explicit Seq(Handle h) : h_(h) {}
    Seq(Seq&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Seq& operator=(Seq&& o) noexcept { if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); } return *this; }
    ~Seq() { reset(); }
    Handle release() { return std::exchange(h_, {}); }

private:
    void reset() { if (h_) h_.destroy(); h_ = {}; }
    Handle h_;
};

// Awaitable returned by wait(): seconds of scaled game time.
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Seq::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline Wait wait(double seconds) { return Wait{seconds}; }

// Runs the sequences of one world. Owned by World.
class Sequencer {
public:
    ~Sequencer() { clear(); }
    void start(World& world, Component& owner, Seq seq);
    // Resumes every sequence whose wake time has passed `now`.
    void resumeDue(double now);
    // Ends every sequence owned by a component for which `dying` is true.
    template <class Pred>
    void endOwned(Pred dying) {
        for (auto& e : entries_)
            if (e.handle && dying(e.owner)) { e.handle.destroy(); e.handle = {}; }
        compact();
    }
    void clear();
    std::size_t running() const { return entries_.size(); }

private:
    struct Entry { Seq::Handle handle; Component* owner; };
    void compact();
    std::vector<Entry> entries_;
    bool resuming_ = false;
};

}  // namespace sb
