/*
 * Converts replays between text and event lists, saves them, plays them into a world and records
 * new ones. Parsing refuses frame numbers that go backwards, so the player can walk the events
 * with one index that only moves forward. Axis and jump events go to the world's input, while
 * presses and taps act on its buttons directly and are the two kinds the player hands on to a
 * recorder.
 */
#include "platform/replay.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/bounded_read.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace sb {

Replay Replay::parse(const std::string& text, const std::string& fileName) {
    Replay r;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool header = false, ended = false;
    uint64_t last = 0;
    // Throws, so the code after a call to it can rely on the check having passed.
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(fileName + ":" + std::to_string(lineNo) + ": " + why);
    };
    // Digits only, so no sign or exponent slips through a stream read.
    auto frameNumber = [&](const std::string& word) {
        // Twelve digits at most keeps std::stoull from overflowing; the real limit, kMaxFrame, is
        // tested on the number afterwards.
        if (word.empty() || word.size() > 12 || word.find_first_not_of("0123456789") != std::string::npos)
            fail("expected a frame number, got \"" + word + "\"");
        const uint64_t f = std::stoull(word);
        if (f > kMaxFrame) fail("frame " + word + " is past the longest replay (" + std::to_string(kMaxFrame) + " frames, a day of play)");
        return f;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Cuts comments before the line is split, so a scene or button name cannot contain '#'.
        // Lines left blank are skipped but still counted, which keeps the line numbers in messages
        // right.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        std::string first;
        if (!(ls >> first)) continue;
        if (!header) {
            int version = 0;
            if (first != "stompball-replay" || !(ls >> version)) fail("not a replay (expected \"stompball-replay 1\")");
            if (version != kVersion) fail("replay version " + std::to_string(version) + " is not supported");
            header = true;
            continue;
        }
        if (ended) fail("nothing may follow \"end\"");
        // May stand anywhere between the header and "end"; a later scene line replaces an earlier
        // one.
        if (first == "scene") {
            if (!(ls >> r.scene)) fail("scene needs a name");
            continue;
        }
        if (first == "end") {
            std::string word, extra;
            if (!(ls >> word)) fail("end needs a frame number");
            r.endFrame = frameNumber(word);
            // An end on the same frame as the last event is accepted.
            if (r.endFrame < last) fail("end comes before the last event");
            if (ls >> extra) fail("unexpected \"" + extra + "\"");
            ended = true;
            continue;
        }
        // Any first word other than the keywords above has to be a frame number, so a misspelt
        // keyword is reported as a bad one. Jump is only a placeholder until the command is read.
        ReplayEvent e{ReplayEvent::Jump, frameNumber(first), 0, {}, {}};
        if (e.frame < last) fail("frame numbers go backwards");
        last = e.frame;
        std::string cmd;
        if (!(ls >> cmd)) fail("missing command");
        if (cmd == "axis") {
            e.kind = ReplayEvent::Axis;
            // The separate finite test matters because a NaN would pass both range comparisons.
            if (!(ls >> e.value) || !std::isfinite(e.value) || e.value < -1 || e.value > 1) fail("axis needs a value from -1 to 1");
        } else if (cmd == "jump") {
            e.kind = ReplayEvent::Jump;
        } else if (cmd == "press") {
            e.kind = ReplayEvent::Press;
            if (!(ls >> e.name)) fail("press needs a button name");
        } else if (cmd == "tap") {
            e.kind = ReplayEvent::Tap;
            if (!(ls >> e.point.x >> e.point.y) || !std::isfinite(e.point.x) || !std::isfinite(e.point.y))
                fail("tap needs x and y");
        } else {
            fail("unknown command \"" + cmd + "\"");
        }
        std::string extra;
        // Leftover words are refused for every command, so "30 jump 5" fails rather than losing
        // the 5.
        if (ls >> extra) fail("unexpected \"" + extra + "\"");
        r.events.push_back(std::move(e));
    }
    if (!header) throw std::runtime_error(fileName + ": empty replay");
    // Without an "end" line the replay finishes on its last event's frame, or on frame 0 when it
    // has no events.
    if (!ended) r.endFrame = last;
    return r;
}

Replay Replay::load(const std::string& path) { return parse(readAtMost(path, kMaxBytes, "replay"), path); }

// Writes the layout parse() reads. The end line is always written, so idle frames after the last
// event are kept.
std::string Replay::text() const {
    std::ostringstream out;
    out << "stompball-replay " << kVersion << "\n";
    if (!scene.empty()) out << "scene " << scene << "\n";
    for (auto& e : events) {
        out << e.frame << ' ';
        switch (e.kind) {
            case ReplayEvent::Axis: out << "axis " << e.value; break;
            case ReplayEvent::Jump: out << "jump"; break;
            case ReplayEvent::Press: out << "press " << e.name; break;
            case ReplayEvent::Tap: out << "tap " << e.point.x << ' ' << e.point.y; break;
        }
        out << "\n";
    }
    out << "end " << endFrame << "\n";
    return out.str();
}

void Replay::save(const std::string& path) const {
    // Binary mode writes the line ends unchanged on every platform; trunc replaces an existing
    // file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(path + ": cannot write replay");
    out << text();
    // The stream holds the text until it is closed: only then does a full
    // disk show.
    out.close();
    if (out.fail()) throw std::runtime_error(path + ": writing the replay failed (disk full or not writable)");
}

void ReplayPlayer::apply(World& world, uint64_t frame, ReplayRecorder* recorder) {
    auto& ev = replay_.events;
    // Uses <= rather than ==, so if a frame number is skipped its events are applied late instead
    // of blocking all that follow. Events sharing a frame run in their listed order.
    while (next_ < ev.size() && ev[next_].frame <= frame) {
        const ReplayEvent& e = ev[next_++];
        switch (e.kind) {
            case ReplayEvent::Axis: world.input().setAxis("Horizontal", e.value); break;
            case ReplayEvent::Jump: world.input().press("Jump"); break;
            case ReplayEvent::Press:
                pressButtonNamed(world, e.name);
                // Recorded under the frame being played, not e.frame, so a late event is noted
                // when it really took effect.
                if (recorder) recorder->press(frame, e.name);
                break;
            case ReplayEvent::Tap:
                pressAt(world, e.point);
                if (recorder) recorder->tap(frame, e.point);
                break;
        }
    }
}

// Stores changes only. The remembered value starts at 0, so readings of 0, 1, 1, 0.5 on successive
// frames give two events, for 1 and for 0.5.
void ReplayRecorder::axis(uint64_t frame, float v) {
    if (v == axis_) return;
    axis_ = v;
    replay_.events.push_back({ReplayEvent::Axis, frame, v, {}, {}});
}

// Fills in a copy, so the recorder keeps its events and can go on recording or be finished again
// later.
Replay ReplayRecorder::finish(const std::string& scene, uint64_t endFrame) {
    Replay r = replay_;
    r.scene = scene;
    r.endFrame = endFrame;
    return r;
}

}  // namespace sb
