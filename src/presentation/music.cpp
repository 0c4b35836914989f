/*
 * Keeps music playing across scene loads and hands over between tracks. Tagged tracks find each
 * other through the world, by tag. Numbered slots communicate through integer store keys: a
 * spawner that finds its slot empty clears the stop key and creates a player, which marks the slot
 * taken as it wakes and then polls the stop key. A player that removes itself leaves its exists
 * key raised, so the slot counts as taken until that key is lowered.
 */
#include "presentation/music.h"

#include "level/keys.h"
#include "level/names.h"
#include "platform/world.h"

namespace {
// Indexed by slot number, so the order must match what the spawners and players return from
// slot().
const MusicSlot kSlots[] = {
    {keys::musicExists[0], keys::musicStop[0], ""},
    {keys::musicExists[1], keys::musicStop[1], stored::audios1},
    {keys::musicExists[2], keys::musicStop[2], stored::audios2},
    {keys::musicExists[3], keys::musicStop[3], stored::audios3},
};
}  // namespace

// `slot` must be 0 to 3, since it indexes the table directly.
const MusicSlot& musicSlot(int slot) { return kSlots[slot]; }

namespace {
// A live copy of a track template, which the scene keeps hidden.
sb::GameObject* copyOf(sb::GameObject& t) {
    sb::GameObject* copy = t.world().instantiate(t);
    copy->setActive(true);
    return copy;
}
}  // namespace

SB_REGISTER_COMPONENT(mymusic);
SB_REGISTER_COMPONENT(musiccontroller1);
SB_REGISTER_COMPONENT(musiccontroller2);
SB_REGISTER_COMPONENT(newaudio);
SB_REGISTER_COMPONENT(newaudio1);
SB_REGISTER_COMPONENT(newaudio2);
SB_REGISTER_COMPONENT(newaudio3);
SB_REGISTER_COMPONENT(donot);
SB_REGISTER_COMPONENT(donot1);
SB_REGISTER_COMPONENT(donot2);
SB_REGISTER_COMPONENT(donot3);
SB_REGISTER_COMPONENT(destorynew);
SB_REGISTER_COMPONENT(ExampleClass);

void mymusic::awake() {
    if (world().findAllWithTag(tags::music).size() > 1) gameObject().destroy();
    gameObject().dontDestroyOnLoad();
}

void musicswitch::start() {
    // If `music` yields no template nothing is created, but the other track is removed all the
    // same.
    if (!world().findWithTag(ownTag()))
        if (auto* t = music.get()) copyOf(*t);
    if (auto* other = world().findWithTag(otherTag())) other->destroy();
}

const char* musiccontroller1::ownTag() const { return tags::music1; }
const char* musiccontroller1::otherTag() const { return tags::music; }
const char* musiccontroller2::ownTag() const { return tags::music; }
const char* musiccontroller2::otherTag() const { return tags::music1; }

void musicspawner::start() {
    const MusicSlot& s = musicSlot(slot());
    sb::Store& store = world().store();
    a = store.getInt(s.exists);
    // For a taken slot the stop key stays as it was and `audio` still refers to the template.
    if (a != 0) return;
    // Cleared before the player is created, so none of its checks can read a leftover 1.
    store.setInt(s.stop, 0);
    sb::GameObject* copy = nullptr;
    // The template wins over the named resource. With neither, copy stays null and so does
    // `audio`.
    if (auto* t = audio.get()) copy = copyOf(*t);
    else if (*s.resource) copy = world().instantiateResource(s.resource);
    audio.reset(copy);
}

void newaudio::describe(sb::Describe<newaudio>& d) { d.field("a", &newaudio::a).field("audio", &newaudio::audio); }
void newaudio1::describe(sb::Describe<newaudio1>& d) { d.field("a", &newaudio1::a).field("audio", &newaudio1::audio); }
void newaudio2::describe(sb::Describe<newaudio2>& d) { d.field("a", &newaudio2::a).field("audio", &newaudio2::audio); }
void newaudio3::describe(sb::Describe<newaudio3>& d) { d.field("a", &newaudio3::a).field("audio", &newaudio3::audio); }

void musicplayer::awake() {
    // Returning here leaves the exists key untouched and the object tied to its scene.
    if (stopField() != 0) return;
    gameObject().dontDestroyOnLoad();
    world().store().setInt(musicSlot(slot()).exists, 1);
}

void musicplayer::check() {
    // stopField() returns a reference, so this writes the derived class's own created field.
    stopField() = world().store().getInt(musicSlot(slot()).stop);
    if (stopField() == 1) gameObject().destroy();
}

void musicplayer::resume() { world().store().setInt(musicSlot(slot()).stop, 0); }

void donot::describe(sb::Describe<donot>& d) { d.field("created", &donot::created).op("start", &donot::resume); }
void donot1::describe(sb::Describe<donot1>& d) { d.field("created1", &donot1::created1).op("start", &donot1::resume); }
void donot2::describe(sb::Describe<donot2>& d) { d.field("created2", &donot2::created2).op("start", &donot2::resume); }
void donot3::describe(sb::Describe<donot3>& d) { d.field("created3", &donot3::created3).op("start", &donot3::resume); }

void destorynew::start() {
    // The exists keys are left alone, so this by itself does not let a spawner refill a slot.
    for (int i = 0; i < 4; ++i) world().store().setInt(musicSlot(i).stop, 1);
}

void ExampleClass::describe(sb::Describe<ExampleClass>& d) {
    d.field("created", &ExampleClass::created).op("start", &ExampleClass::readStop);
}

void ExampleClass::awake() {
    if (created != 0) gameObject().destroy();
    else gameObject().dontDestroyOnLoad();
}

// This only updates the field; the object is not removed, because awake() alone tests `created`.
void ExampleClass::readStop() { created = world().store().getInt(keys::musicStop[0]); }
