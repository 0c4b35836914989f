#pragma once
// Movers pushed by a constant force: blocks and wheels that shuttle between
// their turn markers ("lb" sends them the positive way, "rb" back), and a
// piece that turns while its last "l" or "r" marker says so.
// `formovbleblock` is the whole shuttle rule; the others state their row.
#include "level/names.h"
#include "platform/fields.h"
#include "platform/physics.h"

namespace mechanisms {

struct ShuttleRow {
    bool startsPositive = true;  // `mu` at creation, else `mn`
    bool vertical = false;       // the positive way is up, not right
    bool counterForce = true;    // 0.2 s after each push, a force of 10 back along x
};

class ShuttleMover : public sb::Component {
public:
    bool mu = false;  // pushed the positive way
    bool mn = false;  // pushed the negative way
    int myforce = 0;  // force a physics step
    sb::Ref<sb::Body> mybody;

    virtual const ShuttleRow& row() const = 0;

    template <class T>
    static void describe(sb::Describe<T>& d) {
        d.field("mu", &T::mu).field("mn", &T::mn).field("myforce", &T::myforce, sb::unit("N"))
            .field("mybody", &T::mybody);
    }

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(const sb::Contact& c) override;

private:
    sb::Seq counter(float dx);
};

class formovbleblock : public sb::ComponentT<formovbleblock, ShuttleMover> {
    SB_COMPONENT(formovbleblock)
public:
    static constexpr ShuttleRow kRow{};
    const ShuttleRow& row() const override { return kRow; }
    formovbleblock() { mu = true; }
};

// Up and down; its counter-force still pulls sideways.
class updownforce : public sb::ComponentT<updownforce, ShuttleMover> {
    SB_COMPONENT(updownforce)
public:
    static constexpr ShuttleRow kRow{.vertical = true};
    const ShuttleRow& row() const override { return kRow; }
    updownforce() { mu = true; }
};

// Starts to the left, with no counter-force.
class forwheel : public sb::ComponentT<forwheel, ShuttleMover> {
    SB_COMPONENT(forwheel)
public:
    static constexpr ShuttleRow kRow{.startsPositive = false, .counterForce = false};
    const ShuttleRow& row() const override { return kRow; }
    forwheel() { mn = true; }
};

// Turns 2 degrees a physics step: clockwise (`value` 1) after an "l" marker,
// counter-clockwise (2) after an "r" one; 0 stands still.
class rotateit : public sb::ComponentT<rotateit, sb::Component> {
    SB_COMPONENT(rotateit)
public:
    static void describe(sb::Describe<rotateit>& d);
    int value = 0;

    void fixedUpdate() override;
    void onTriggerEnter(const sb::Contact& c) override;
};

}  // namespace mechanisms
