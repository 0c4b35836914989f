#pragma once
// Rolling logs: a log rolls along at `speed`, turning as it goes, and the
// ball it touches dies. `desit` is the whole rule: it starts rolling 1 s
// after its creation, rolls `mydealy` seconds, then fades out (its fade
// component switched on, its collider off) and is gone 1.5 s later. The
// others state their row of differences.
#include "platform/fields.h"
#include "platform/physics.h"
#include "platform/presentation.h"
#include "presentation/fades.h"

namespace mechanisms {

enum class LogStart { AfterASecond, ZombieTouch, Creation, Never };
enum class LogEnd { FadeAfterRolling, RemovedAfterDelay, Never };
enum class LogKill { EveryTouch, FirstTouch, Never };

struct LogRow {
    LogStart start = LogStart::AfterASecond;
    LogEnd end = LogEnd::FadeAfterRolling;  // RemovedAfterDelay: `mydealy` s after creation
    LogKill kill = LogKill::EveryTouch;
};

class RollingLog : public sb::Component {
public:
    sb::Ref<spritefade> myfade;     // own fade-out, configured off; taken at creation
    bool thistime = false;          // rolling
    float mydealy = 0;              // seconds
    bool isleft = false;            // rolls left
    float speed = 0;                // units per second

    static constexpr float kTurn = 1.4f;  // degrees a physics step

    virtual const LogRow& row() const = 0;

    template <class T>
    static void describe(sb::Describe<T>& d) {
        d.field("thistime", &T::thistime).field("mydealy", &T::mydealy).field("isleft", &T::isleft)
            .field("speed", &T::speed);
    }

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const sb::Contact& c) override;

private:
    bool killed_ = false;  // a first-touch log has killed
    void startRolling();
    sb::Seq DelaySomething1();  // the roll and the fade
    sb::Seq removeLater();
};

class desit : public sb::ComponentT<desit, RollingLog> {
    SB_COMPONENT(desit)
public:
    static constexpr LogRow kRow{};
    const LogRow& row() const override { return kRow; }
};

class desit3 : public sb::ComponentT<desit3, RollingLog> {
    SB_COMPONENT(desit3)
public:
    static constexpr LogRow kRow{};
    const LogRow& row() const override { return kRow; }
};

// Lies still until a zombie knocks it: then its body turns dynamic, its
// sound source comes on and it rolls; kills only once.
class desit1 : public sb::ComponentT<desit1, RollingLog> {
    SB_COMPONENT(desit1)
public:
    static constexpr LogRow kRow{.start = LogStart::ZombieTouch, .end = LogEnd::RemovedAfterDelay,
                                 .kill = LogKill::FirstTouch};
    const LogRow& row() const override { return kRow; }
};

// Rolls from its creation, harmless.
class desit4 : public sb::ComponentT<desit4, RollingLog> {
    SB_COMPONENT(desit4)
public:
    static constexpr LogRow kRow{.start = LogStart::Creation, .end = LogEnd::RemovedAfterDelay,
                                 .kill = LogKill::Never};
    const LogRow& row() const override { return kRow; }
};

// Never moves; kills on every touch.
class desit2 : public sb::ComponentT<desit2, RollingLog> {
    SB_COMPONENT(desit2)
public:
    static constexpr LogRow kRow{.start = LogStart::Never, .end = LogEnd::Never};
    const LogRow& row() const override { return kRow; }
};

}  // namespace mechanisms
