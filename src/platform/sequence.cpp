/*
 * Runs coroutines in steps against game time. start() stores a handle and runs its first step, a
 * wait writes the wake time into the promise, and resumeDue() resumes what is due. Finished
 * entries are emptied, and compact() removes them only outside a pass, so indexes stay valid.
 */
#include "platform/sequence.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/component.h"
#include "platform/world.h"

namespace sb {

// Swallowing the exception lets the coroutine reach its final suspend, where done() holds and the
// sequencer destroys it.
void Seq::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stompball: a sequence stopped: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "stompball: a sequence stopped on an unknown error\n");
    }
}

void Wait::await_suspend(Seq::Handle h) const noexcept {
    auto& p = h.promise();
    p.wake = p.world->gameTime() + seconds;
}

void Sequencer::start(World& world, Component& owner, Seq seq) {
    Seq::Handle h = seq.release();
    if (!h) return;
    // Set before the first resume, because a wait in that step reads the time through it.
    h.promise().world = &world;
    entries_.push_back({h, &owner});
    std::size_t index = entries_.size() - 1;
    h.resume();
    if (h.done()) {
        h.destroy();
        // The entry may have moved if the first step started other sequences.
        for (std::size_t i = index; i < entries_.size(); ++i)
            if (entries_[i].handle == h) { entries_[i].handle = {}; break; }
        if (!resuming_) compact();
    }
}

void Sequencer::resumeDue(double now) {
    resuming_ = true;
    // Sequences started during this pass wait for the next frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Seq::Handle h = entries_[i].handle;
        if (!h || h.promise().wake > now + 1e-9) continue;
        h.resume();
        if (h.done()) {
            h.destroy();
            // Indexed afresh, since a sequence started during resume() may have reallocated
            // entries_.
            entries_[i].handle = {};
        }
    }
    resuming_ = false;
    compact();
}

void Sequencer::clear() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

void Sequencer::compact() {
    if (resuming_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
}

}  // namespace sb
