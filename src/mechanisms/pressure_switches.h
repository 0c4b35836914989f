#pragma once
// Pressure switches: areas that open a sliding door while a ball, box,
// zombie or bomb rests on them (the "press" pose shows it), or open it for
// good, or arm a bomb. `passvarible` is the whole rule; the others state
// their row of differences.
#include <array>
#include <string>

#include "level/names.h"
#include "mechanisms/doors.h"
#include "mechanisms/fuse_bomb.h"
#include "platform/fields.h"
#include "platform/presentation.h"

namespace mechanisms {

struct SwitchRow {
    std::array<const char*, 4> pressedBy{tags::p, tags::box, tags::zom, tags::bomb};  // tags of the bodies that press it
    bool bomb = false;    // drives the fuse bomb `mysmallbombscript` instead of a door
    bool holds = true;    // a body staying on it keeps pressing on every physics step
    bool closes = true;   // a body leaving it tells the door to close
};

class PressureSwitch : public sb::Component {
public:
    std::string buttonsound;
    sb::Ref<sb::AudioSource> audioSource;
    sb::Ref<SlidingDoor> myopenscript;
    sb::Ref<forsmallbomb2> mysmallbombscript;
    sb::Ref<sb::Animator> amin;

    virtual const SwitchRow& row() const = 0;

    template <class T>
    static void describe(sb::Describe<T>& d) {
        d.field("buttonsound", &T::buttonsound).field("audioSource", &T::audioSource);
        if (T::kRow.bomb) d.field("mysmallbombscript", &T::mysmallbombscript);
        else d.field("myopenscript", &T::myopenscript);
        d.field("amin", &T::amin);
    }

    void awake() override;
    void onTriggerEnter(const sb::Contact& c) override;
    void onTriggerStay(const sb::Contact& c) override;
    void onTriggerExit(const sb::Contact& c) override;

private:
    bool presses(const sb::GameObject& o) const;
    void press();
    void setPose(int press);
};

// Opens its door while pressed, closes it when a body leaves.
class passvarible : public sb::ComponentT<passvarible, PressureSwitch> {
    SB_COMPONENT(passvarible)
public:
    static constexpr SwitchRow kRow{};
    const SwitchRow& row() const override { return kRow; }
};

// Opens its door for good; boxes of both kinds press it, zombies do not.
class passvarible1 : public sb::ComponentT<passvarible1, PressureSwitch> {
    SB_COMPONENT(passvarible1)
public:
    static constexpr SwitchRow kRow{.pressedBy = {{tags::p, tags::box, tags::bomb, tags::box1}}, .holds = false, .closes = false};
    const SwitchRow& row() const override { return kRow; }
};

// Sets off its bomb.
class passvarible2 : public sb::ComponentT<passvarible2, PressureSwitch> {
    SB_COMPONENT(passvarible2)
public:
    static constexpr SwitchRow kRow{.bomb = true, .closes = false};
    const SwitchRow& row() const override { return kRow; }
};

// As passvarible, but the door stays open.
class passvarible3 : public sb::ComponentT<passvarible3, PressureSwitch> {
    SB_COMPONENT(passvarible3)
public:
    static constexpr SwitchRow kRow{.closes = false};
    const SwitchRow& row() const override { return kRow; }
};

class passvarible4 : public sb::ComponentT<passvarible4, PressureSwitch> {
    SB_COMPONENT(passvarible4)
public:
    static constexpr SwitchRow kRow{.closes = false};
    const SwitchRow& row() const override { return kRow; }
};

}  // namespace mechanisms
