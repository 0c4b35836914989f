#pragma once
// Music that plays on from one scene into the next. Two ways:
// - tagged tracks: an object tagged "music" or "music1" survives scene loads
//   and removes its own duplicate (`mymusic`); a track switcher makes sure
//   its track exists and removes the other one (`musiccontroller1`, `2`);
// - numbered players: four slots, each guarded by an "exists" key that keeps
//   a second copy from being spawned and a "stop" key that makes the running
//   copy remove itself. Spawners (`newaudio` ... `newaudio3`) create a slot's
//   player (`donot` ... `donot3`) when the slot is empty; the level select,
//   `destorynew` and the boss arenas raise the stop keys.
#include "platform/fields.h"

// One numbered slot: its two store keys and, for slots 1 to 3, the named
// resource its spawner creates.
struct MusicSlot {
    const char* exists;
    const char* stop;
    const char* resource;  // "" for slot 0, whose template is a field
};
const MusicSlot& musicSlot(int slot);

// --- Tagged tracks ---

// On creation: removes its own object when another "music" track is already
// there; survives scene loads in every case.
class mymusic : public sb::ComponentT<mymusic> {
    SB_COMPONENT(mymusic)
public:
    static void describe(sb::Describe<mymusic>&) {}
    void awake() override;
};

// The shared switch: when its object starts, creates `music` unless a track
// tagged like it exists, then removes one track of the other tag.
class musicswitch : public sb::Component {
public:
    sb::Ref<sb::GameObject> music;  // the track template
    void start() override;

protected:
    virtual const char* ownTag() const = 0;
    virtual const char* otherTag() const = 0;
};

// Switches to the track tagged "music1".
class musiccontroller1 : public sb::ComponentT<musiccontroller1, musicswitch> {
    SB_COMPONENT(musiccontroller1)
public:
    static void describe(sb::Describe<musiccontroller1>& d) { d.field("music", &musiccontroller1::music); }

protected:
    const char* ownTag() const override;
    const char* otherTag() const override;
};

// Switches back to the track tagged "music".
class musiccontroller2 : public sb::ComponentT<musiccontroller2, musicswitch> {
    SB_COMPONENT(musiccontroller2)
public:
    static void describe(sb::Describe<musiccontroller2>& d) { d.field("music", &musiccontroller2::music); }

protected:
    const char* ownTag() const override;
    const char* otherTag() const override;
};

// --- Numbered players ---

// The shared spawner: when its object starts, reads the slot's exists key
// into `a`; an empty slot gets a new player, a copy of the template in
// `audio` or, for slots 1 to 3 without one, of the slot's named resource (so
// a chapter's levels can give a slot the chapter's own track). A slot found empty also has its
// stop key cleared, so the player it gets plays: the level select empties
// every slot and raises every stop key, and nothing else would lower them.
class musicspawner : public sb::Component {
public:
    int a = 0;                      // the exists key as read at start
    sb::Ref<sb::GameObject> audio;  // the template; afterwards the spawned player
    void start() override;

protected:
    virtual int slot() const = 0;
};

class newaudio : public sb::ComponentT<newaudio, musicspawner> {
    SB_COMPONENT(newaudio)
public:
    static void describe(sb::Describe<newaudio>& d);

protected:
    int slot() const override { return 0; }
};

class newaudio1 : public sb::ComponentT<newaudio1, musicspawner> {
    SB_COMPONENT(newaudio1)
public:
    static void describe(sb::Describe<newaudio1>& d);

protected:
    int slot() const override { return 1; }
};

class newaudio2 : public sb::ComponentT<newaudio2, musicspawner> {
    SB_COMPONENT(newaudio2)
public:
    static void describe(sb::Describe<newaudio2>& d);

protected:
    int slot() const override { return 2; }
};

class newaudio3 : public sb::ComponentT<newaudio3, musicspawner> {
    SB_COMPONENT(newaudio3)
public:
    static void describe(sb::Describe<newaudio3>& d);

protected:
    int slot() const override { return 3; }
};

// The shared player: on creation, unless its stop field was set in the
// scene, survives scene loads and marks the slot taken; on its check it reads
// the stop key into that field and removes itself at 1. Its bound operation
// "start" (not run on creation) lowers the stop key again.
class musicplayer : public sb::Component {
public:
    void awake() override;
    void resume();

protected:
    virtual int slot() const = 0;
    virtual int& stopField() = 0;
    void check();
};

// Slot 0: checks on every physics step.
class donot : public sb::ComponentT<donot, musicplayer> {
    SB_COMPONENT(donot)
public:
    static void describe(sb::Describe<donot>& d);
    int created = 0;
    void fixedUpdate() override { check(); }

protected:
    int slot() const override { return 0; }
    int& stopField() override { return created; }
};

// Slots 1 to 3: check every frame.
class donot1 : public sb::ComponentT<donot1, musicplayer> {
    SB_COMPONENT(donot1)
public:
    static void describe(sb::Describe<donot1>& d);
    int created1 = 0;
    void update() override { check(); }

protected:
    int slot() const override { return 1; }
    int& stopField() override { return created1; }
};

class donot2 : public sb::ComponentT<donot2, musicplayer> {
    SB_COMPONENT(donot2)
public:
    static void describe(sb::Describe<donot2>& d);
    int created2 = 0;
    void update() override { check(); }

protected:
    int slot() const override { return 2; }
    int& stopField() override { return created2; }
};

class donot3 : public sb::ComponentT<donot3, musicplayer> {
    SB_COMPONENT(donot3)
public:
    static void describe(sb::Describe<donot3>& d);
    int created3 = 0;
    void update() override { check(); }

protected:
    int slot() const override { return 3; }
    int& stopField() override { return created3; }
};

// When its object starts: raises all four stop keys, so every numbered
// player removes itself.
class destorynew : public sb::ComponentT<destorynew> {
    SB_COMPONENT(destorynew)
public:
    static void describe(sb::Describe<destorynew>&) {}
    void start() override;
};

// A keeper for any object: on creation removes its object when `created` was
// set in the scene, otherwise keeps it across scene loads. Its bound
// operation "start" reads the slot-0 stop key into `created`.
class ExampleClass : public sb::ComponentT<ExampleClass> {
    SB_COMPONENT(ExampleClass)
public:
    static void describe(sb::Describe<ExampleClass>& d);
    int created = 0;
    void awake() override;
    void readStop();
};
