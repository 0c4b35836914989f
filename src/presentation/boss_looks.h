#pragma once
// What makes a boss fight read at a glance, apart from the fight's own rules:
// a boss that flinches at each hit, a bar on the screen with a mark for each hit
// still needed, and the way on sinking into the ground as it opens.
#include <string>
#include <vector>

#include "platform/fields.h"

// On the boss: each time the fight's counter (a store key) rises, the boss's
// picture squashes and springs back, blinks, and `sound` plays. A counter
// that was already up when the boss was made does not count as a hit.
class HitReaction : public sb::ComponentT<HitReaction> {
    SB_COMPONENT(HitReaction)
public:
    static void describe(sb::Describe<HitReaction>& d);
    static constexpr double kTime = 0.45;  // s the squash and blink last
    std::string counter;                   // the store key the fight counts its hits in
    std::string sound;
    float squash = 0.25f;  // how far the picture squashes, of its size

    void start() override;
    void update() override;

private:
    sb::Seq react();
    int seen_ = 0;
    int reacting_ = 0;  // reactions running; the last one to end restores the picture
    sb::Vec2 size_;
};

// A bar across the top of the screen under the status row, on its own
// canvas: it takes `members` (the fight's indicator objects, an Image or a
// picture in the world) into slots, `columns` a line; lines after the first lie `lineGap`
// pixels lower (0 lays them over the first, for rows that go together). A
// member that goes, hidden or removed, leaves its slot with a pop and an
// empty socket; a second after the last one the bar goes too.
class IndicatorBar : public sb::ComponentT<IndicatorBar> {
    SB_COMPONENT(IndicatorBar)
public:
    static void describe(sb::Describe<IndicatorBar>& d);
    std::vector<sb::Ref<sb::GameObject>> members;
    int columns = 6;
    float spacing = 64;  // px between slots
    float lineGap = 0;   // px between lines
    float top = 190;     // px from the top of the screen to the first line
    float slotSize = 52;  // px of a member that was a picture in the world
    sb::Ref<sb::GameObject> panel;  // the bar's back, sized to the slots
    sb::Ref<sb::GameObject> socket;  // template of the dim place under each slot
    sb::Ref<sb::GameObject> pop;     // template of what a going member leaves

    void start() override;
    void update() override;

private:
    void place(sb::GameObject& original, sb::Vec2 slot);
    sb::Seq goLater();
    bool emptied_ = false;
    float centre_ = 0;
    std::vector<bool> shown_;
    std::vector<sb::Vec2> slots_;
};

// Watches `gate`, the block that closes the way on: when it goes (hidden or
// removed), a copy of its picture sinks into the ground over `time` seconds
// with dust and `sound`, so the player sees the way open.
class OpeningGate : public sb::ComponentT<OpeningGate> {
    SB_COMPONENT(OpeningGate)
public:
    static void describe(sb::Describe<OpeningGate>& d);
    sb::Ref<sb::GameObject> gate;
    float time = 1.2f;
    std::string sound;

    void update() override;

private:
    bool seen_ = false, opened_ = false;
    std::string sprite_;
    sb::Vec2 at_, size_;
};

// The sinking picture OpeningGate leaves: moves down `depth` over `time`
// and removes itself.
class SinkAway : public sb::ComponentT<SinkAway> {
    SB_COMPONENT(SinkAway)
public:
    static void describe(sb::Describe<SinkAway>& d);
    float depth = 0, time = 1;

    void start() override;

private:
    sb::Seq sink();
};
