// Music that plays on across scenes: the numbered players' store keys and the
// tagged tracks over sequences of scene loads, checked through the sound
// state (which loops play, and how often each was started).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "menus/uimanager.h"
#include "platform/presentation.h"
#include "platform/scene_loader.h"
#include "presentation/music.h"
#include "support/test_world.h"

namespace {

using Builder = std::function<void(sb::World&)>;

// Scenes built in code; named resources come from the game's own prefabs.
class CodeScenes : public sb::SceneSource {
public:
    // The loop reads the member scenes_, because the parameter has been moved from by then. A map
    // iterates in key order, so the build list comes out sorted by name and not in the order a
    // test writes its scenes.
    explicit CodeScenes(std::map<std::string, Builder> scenes) : scenes_(std::move(scenes)), prefabs_(SB_ASSET_DIR) {
        for (auto& [name, b] : scenes_) names_.push_back(name);
    }
    const std::vector<std::string>& buildList() const override { return names_; }
    // A scene name the test did not define makes at() throw, so a typing mistake in a step ends
    // the test instead of loading an empty scene.
    void build(sb::World& w, const std::string& name) override { scenes_.at(name)(w); }
    // Resources are built from the real asset directory, so a slot that spawns its resource plays
    // whatever clip the game's own prefab names. The expected "chapter1_music" in these tests
    // rests on that.
    sb::GameObject* instantiateResource(sb::World& w, const std::string& name) override {
        return prefabs_.instantiateResource(w, name);
    }

private:
    std::map<std::string, Builder> scenes_;
    std::vector<std::string> names_;
    sb::SceneLibrary prefabs_;
};

// The world gets pointers to the five members above it. Members are built in declaration order and
// destroyed in reverse, so the world must stay last: it then never outlives a service it points
// to.
struct MusicWorld {
    sb::MemoryStore store;
    sb::LocalAdService ads;
    sb::LocalAppServices app;
    sb::RecordingUrlOpener urls;
    CodeScenes scenes;
    sb::World world;

    explicit MusicWorld(std::map<std::string, Builder> s)
        : scenes(std::move(s)), world(sb::WorldServices{&store, &ads, &app, &urls, &scenes}) {}

    // Ten frames give the spawners, the keepers and their stop checks time to act before the test
    // looks. Store and sound state belong to the one MusicWorld, so each scene starts from what
    // the earlier ones left behind.
    void enter(const std::string& scene) {
        world.loadSceneNow(scene);
        for (int i = 0; i < 10; ++i) world.frame();
    }
    std::vector<std::string> loops() const { return const_cast<sb::World&>(world).audio().loopsPlaying(); }
    // Counts the clip in the whole play history of this world, not just in the current scene. A
    // total that stays the same over a scene load shows that the track played on and was not
    // started again.
    long starts(const std::string& clip) const {
        const auto& p = const_cast<sb::World&>(world).audio().played();
        return std::count(p.begin(), p.end(), clip);
    }
};

// A hidden track template: a looping source and the given keeper component.
template <class Keeper>
sb::GameObject* trackTemplate(sb::World& w, const std::string& tag, const std::string& clip) {
    // The template is inactive, so its own source stays silent although playOnAwake is set; sound
    // is expected only from the copies a spawner makes of it. The tag goes in here because the
    // tagged keepers are tested by it, while the numbered slots pass an empty one.
    sb::GameObject* t = w.createDormant("track");
    t->tag = tag;
    t->setActive(false);
    auto* a = t->add<sb::AudioSource>();
    a->clip = clip;
    a->loop = a->playOnAwake = true;
    t->add<Keeper>();
    return t;
}

// The object is still dormant when the component is returned, so a scene builder can fill in
// fields such as `audio` or `created2` before the component first runs.
template <class C>
C* placed(sb::World& w, const char* name = "placed") { return w.createDormant(name)->add<C>(); }

}  // namespace

// One store lives through all fourteen loads, and each step's expectation depends on the steps
// before it. Inserting or reordering a step changes the keys and totals expected after it.
TEST(Music, NumberedPlayersOverASequenceOfSceneLoads) {
    MusicWorld m({
        {"menu", [](sb::World& w) { placed<newaudio1>(w); }},
        {"credits", [](sb::World& w) { placed<newaudio1>(w); }},
        {"select", [](sb::World& w) { placed<UIManager>(w); }},
        {"level", [](sb::World& w) { placed<newaudio>(w)->audio.reset(trackTemplate<donot>(w, "", "slot0_music")); }},
        {"stopper", [](sb::World& w) { placed<destorynew>(w); }},
    });
    // Slot 1 spawns the resource "audios1"; slot 0 the scene's template.
    const std::string menu = "chapter1_music", chapter = "slot0_music";
    // Vector index and slot number are the same, so {0, 1, 0, 0} means that only slot 1 is taken.
    // The two start counts are running totals since the world was made, not starts within the
    // step.
    struct Step {
        const char* scene;
        std::vector<int> exists;  // "ins" .. "ins3"
        std::vector<int> stop;    // "created" .. "created3"
        std::vector<std::string> loops;
        long menuStarts, chapterStarts;
    };
    // In this table a raised stop key silences a slot but does not free it. Counting from 0, step
    // 9 raises all stop keys while "ins" and "ins1" stay 1, so steps 10 and 11 find their slots
    // taken and spawn nothing. Step 12 clears the "ins" keys, and step 13 can start the chapter
    // track for the third time.
    const Step steps[] = {
        {"menu", {0, 1, 0, 0}, {0, 0, 0, 0}, {menu}, 1, 0},            // fresh install: slot 1 spawned
        {"credits", {0, 1, 0, 0}, {0, 0, 0, 0}, {menu}, 1, 0},         // plays on, nothing new spawned
        {"menu", {0, 1, 0, 0}, {0, 0, 0, 0}, {menu}, 1, 0},
        {"select", {0, 0, 0, 0}, {1, 1, 1, 1}, {}, 1, 0},              // the level select stops every slot
        {"level", {1, 0, 0, 0}, {0, 1, 1, 1}, {chapter}, 1, 1},        // an emptied slot plays again
        {"level", {1, 0, 0, 0}, {0, 1, 1, 1}, {chapter}, 1, 1},        // a reload keeps the running track
        {"select", {0, 0, 0, 0}, {1, 1, 1, 1}, {}, 1, 1},
        {"menu", {0, 1, 0, 0}, {1, 0, 1, 1}, {menu}, 2, 1},
        {"level", {1, 1, 0, 0}, {0, 0, 1, 1}, {menu, chapter}, 2, 2},  // two slots play side by side
        {"stopper", {1, 1, 0, 0}, {1, 1, 1, 1}, {}, 2, 2},             // destorynew stops them all ...
        {"level", {1, 1, 0, 0}, {1, 1, 1, 1}, {}, 2, 2},               // ... and nothing respawns
        {"menu", {1, 1, 0, 0}, {1, 1, 1, 1}, {}, 2, 2},
        {"select", {0, 0, 0, 0}, {1, 1, 1, 1}, {}, 2, 2},              // until the level select opened
        {"level", {1, 0, 0, 0}, {0, 1, 1, 1}, {chapter}, 2, 3},
    };
    int n = 0;
    for (const Step& s : steps) {
        // Scenes repeat in the table, so the running number tells which load failed: "4: level"
        // and "5: level" expect the same result for different reasons.
        SCOPED_TRACE(std::to_string(n++) + ": " + s.scene);
        m.enter(s.scene);
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(m.store.getInt(musicSlot(slot).exists), s.exists[slot]) << "slot " << slot;
            EXPECT_EQ(m.store.getInt(musicSlot(slot).stop), s.stop[slot]) << "slot " << slot;
        }
        // Vectors are compared in order, so with two slots playing the menu track has to be listed
        // before the chapter track.
        EXPECT_EQ(m.loops(), s.loops);
        EXPECT_EQ(m.starts(menu), s.menuStarts);
        EXPECT_EQ(m.starts(chapter), s.chapterStarts);
    }
}

TEST(Music, PlayersCheckTheirStopKeyOnTheirOwnClockAndStartLowersIt) {
    MusicWorld m({{"level", [](sb::World& w) { placed<newaudio>(w)->audio.reset(trackTemplate<donot>(w, "", "t")); }},
                  {"menu", [](sb::World& w) { placed<newaudio3>(w); }}});
    m.enter("level");
    m.enter("menu");
    ASSERT_EQ(m.loops().size(), 2u);
    // The key is written straight to the store, as another scene's code would leave it, and the
    // player has to notice it by itself. With the time scale at 0 frames still run but no physics
    // step does, which separates the two kinds of check.
    m.store.setInt("created", 1);
    m.world.setTimeScale(0);
    m.world.frame();
    EXPECT_EQ(m.loops().size(), 2u) << "slot 0 checks on physics steps only";
    m.world.setTimeScale(1);
    // This single frame has to contain a physics step, or slot 0 would not yet have read its key.
    m.world.frame();
    EXPECT_EQ(m.loops().size(), 1u);
    m.store.setInt("created3", 1);
    m.world.frame();
    EXPECT_TRUE(m.loops().empty()) << "slots 1 to 3 check every frame";

    // Two ways to be stopped from the outset: `preset` carries the stop in its own field, `late`
    // finds it in the store. The first leaves its slot free and its object alive, the second takes
    // the slot and then goes, leaving "ins1" at 1 with no player behind it.
    MusicWorld q({{"s", [](sb::World& w) {
        placed<donot2>(w, "preset")->created2 = 1;
        placed<donot1>(w, "late");
    }}});
    q.store.setInt("created1", 1);
    q.enter("s");
    EXPECT_EQ(q.store.getInt("ins2"), 0) << "a stop field set in the scene: the slot is not taken";
    EXPECT_EQ(q.store.getInt("ins1"), 1) << "a player made after the stop takes its slot ...";
    EXPECT_EQ(q.world.findByName("late"), nullptr) << "... and removes itself at its first check";
    auto* preset = q.world.findByName("preset")->get<donot2>();
    // The operation is looked up by name in the type's table and given the component. The result
    // is then read from the store, not from the field that was set to 1 above.
    preset->type().ops.at("start")(*preset);
    EXPECT_EQ(q.store.getInt("created2"), 0);
}

// A chapter's levels give slot 1 the chapter's own track; a slot spawner
// with no template of its own spawns the slot's resource.
TEST(Music, ASlotSpawnerPlaysItsOwnTemplateElseTheSlotsResource) {
    MusicWorld m({{"chapter2", [](sb::World& w) {
                      placed<newaudio1>(w)->audio.reset(trackTemplate<donot1>(w, "", "chapter2_music"));
                  }},
                  {"plain", [](sb::World& w) { placed<newaudio1>(w); }},
                  {"select", [](sb::World& w) { placed<UIManager>(w); }}});
    m.enter("chapter2");
    EXPECT_EQ(m.loops(), std::vector<std::string>{"chapter2_music"});
    EXPECT_EQ(m.store.getInt("ins1"), 1) << "its copy holds the slot";
    // The spawner here has no template and would bring the resource's clip, so hearing
    // "chapter2_music" still shows that the taken slot was checked first.
    m.enter("plain");
    EXPECT_EQ(m.loops(), std::vector<std::string>{"chapter2_music"}) << "the slot is taken: it plays on";
    // The level select empties slot 1 and stops its track. Without this step the next load of
    // "plain" would keep the chapter's track, as the one before did.
    m.enter("select");
    m.enter("plain");
    EXPECT_EQ(m.loops(), std::vector<std::string>{"chapter1_music"}) << "the resource \"audios1\"";
}

TEST(Music, TaggedTracksKeepOneCopyAndTheSwitchersTradeThem) {
    // Unlike trackTemplate this object is left active and plays by itself, with no spawner
    // involved. Two scenes share the builder, so each load brings another copy with the same tag,
    // and the start count shows whether a surplus copy was ever heard.
    auto menuTrack = [](sb::World& w) {
        sb::GameObject* o = w.createDormant("menutrack");
        o->tag = "music";
        auto* a = o->add<sb::AudioSource>();
        a->clip = "menu_music";
        a->loop = a->playOnAwake = true;
        o->add<mymusic>();
    };
    MusicWorld m({
        {"menu", menuTrack},
        {"menu2", menuTrack},
        {"select", [](sb::World& w) {
            placed<musiccontroller1>(w)->music.reset(trackTemplate<ExampleClass>(w, "music1", "select_music"));
        }},
        {"back", [](sb::World& w) {
            placed<musiccontroller2>(w)->music.reset(trackTemplate<mymusic>(w, "music", "menu_music"));
        }},
    });
    struct Step { const char* scene; std::vector<std::string> loops; long menuStarts, selectStarts; };
    // Each switch ends one track and starts the other: "select" leaves the menu total at 1 and
    // raises the other to 1, and "back" raises the menu total to 2. The "menu" load after it stays
    // at 2, so a copy spawned by a switcher counts as the running track just like one placed in a
    // scene.
    const Step steps[] = {
        {"menu", {"menu_music"}, 1, 0},
        {"menu2", {"menu_music"}, 1, 0},  // the second scene's copy removes itself
        {"menu", {"menu_music"}, 1, 0},
        {"select", {"select_music"}, 1, 1},
        {"select", {"select_music"}, 1, 1},
        {"back", {"menu_music"}, 2, 1},
        {"back", {"menu_music"}, 2, 1},
        {"menu", {"menu_music"}, 2, 1},
        {"select", {"select_music"}, 2, 2},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(n++) + ": " + s.scene);
        m.enter(s.scene);
        EXPECT_EQ(m.loops(), s.loops);
        EXPECT_EQ(m.starts("menu_music"), s.menuStarts);
        EXPECT_EQ(m.starts("select_music"), s.selectStarts);
    }
    // A keeper whose `created` was set in the scene removes its object.
    MusicWorld k({{"s", [](sb::World& w) { placed<ExampleClass>(w)->created = 1; }}});
    k.enter("s");
    EXPECT_EQ(k.world.findByName("placed"), nullptr);
}
