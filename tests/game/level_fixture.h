/*
 * Builds a playable level in memory and drives it frame by frame, so that tests can act on live
 * components and read back the results. Level owns the services and the World; its constructor
 * gives the scene source a callback to build(), and load() makes the world run it, followed by one
 * frame. Each build overwrites the raw pointers, so after a reload they name the new scene's
 * objects, while store and ads carry on across loads. Call load() first, and settle() before
 * anything that needs the ball or the checkpoint to have been looked up.
 */
#pragma once
// A small level built in code for the level-play tests: the level manager
// with its menu, hearts, star bar, texts, skip and pause buttons, six balls
// with their cameras, a fade, flat ground and, when asked, a checkpoint
// (flag, respawn point, object manager, score bar and cc1 marker). The
// scene source builds it again on every load, so reloads are real reloads.
#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/fadecontrollerscript.h"
#include "level/forscorebar.h"
#include "level/gamemanger.h"
#include "level/myflag.h"
#include "level/objectmanger.h"
#include "level/uimanager1.h"
#include "platform/physics.h"
#include "platform/presentation.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "player/catcontrol.h"

namespace leveltest {

// Scenes by name; every listed scene is built by `builder` (none builds
// nothing), and named resources are plain objects of that name.
class CodeScenes final : public sb::SceneSource {
public:
    std::vector<std::string> list;
    std::function<void(sb::World&, const std::string&)> builder;

    const std::vector<std::string>& buildList() const override { return list; }
    void build(sb::World& world, const std::string& name) override {
        // An unlisted name throws rather than giving an empty scene, which keeps a wrong route
        // distinct from a scene that is listed but bare, such as clevel8.
        if (std::find(list.begin(), list.end(), name) == list.end()) throw std::runtime_error("no scene " + name);
        if (builder) builder(world, name);
    }
    sb::GameObject* instantiateResource(sb::World& world, const std::string& name) override {
        // Null stands for a resource that does not exist; a known one comes back dormant and has
        // yet to be woken.
        if (!resources.count(name)) return nullptr;
        return world.createDormant(name);
    }
    // Empty by default, so a test that spawns resources must name them before the spawner runs.
    std::set<std::string> resources;
};

struct LevelSetup {
    // The three strings must speak of the same level: scene is what gets loaded, levelnumber is
    // the key of the stored rating and levelpoint the key that counts failures.
    std::string scene = "clevel7";
    std::string levelnumber = "level7";
    std::string levelpoint = "fails7";
    bool checkpoint = false;  // a flag at x = 10, the respawn point at x = 14
};

struct Level {
    // The services stand before world because it is constructed with their addresses and members
    // are destroyed in reverse order; placed below it, they would be gone while world still
    // existed.
    sb::MemoryStore store;
    sb::LocalAdService ads;
    sb::LocalAppServices app;
    sb::RecordingUrlOpener urls;
    CodeScenes scenes;
    sb::World world;
    LevelSetup setup;

    // Filled in again by every build of the level scene.
    sb::GameObject* manager = nullptr;
    GameManger* gm = nullptr;
    UIManager1* menu = nullptr;
    sb::GameObject* hearts[3] = {};
    sb::Image* starbar = nullptr;
    sb::Text* livestext = nullptr;
    sb::Text* label = nullptr;
    sb::Button* skip = nullptr;
    sb::GameObject* pausebutton = nullptr;
    sb::GameObject* panel = nullptr;
    sb::GameObject* son = nullptr;
    sb::GameObject* soff = nullptr;
    // After a start with a selection from 1 to 6 the five balls and cameras not chosen are
    // destroyed, and their entries here must not be dereferenced. Look them up by name, or take
    // the live ball from ball().
    sb::GameObject* balls[6] = {};
    sb::GameObject* cams[6] = {};
    sb::GameObject* fade = nullptr;
    sb::GameObject* camdisable = nullptr;
    sb::GameObject* flag = nullptr;
    sb::GameObject* respawn = nullptr;
    sb::GameObject* cc1 = nullptr;
    ObjectManger* objects = nullptr;
    sb::GameObject* before[2] = {};  // F1
    sb::GameObject* after[2] = {};   // F2
    // Counts builds of the level scene alone: 1 after load(), 2 after one reload. Loading clevel8
    // or menusence leaves it as it is.
    int builds = 0;

    explicit Level(LevelSetup s = {}) : world({&store, &ads, &app, &urls, &scenes}), setup(std::move(s)) {
        sb::registerPlatformComponents();
        scenes.list = {setup.scene, "clevel8", "menusence"};
        // The lambda captures this, so a Level has to stay where it was constructed. Scenes other
        // than the level itself are listed only so that loading them succeeds, and they get no
        // objects.
        scenes.builder = [this](sb::World& w, const std::string& name) {
            if (name == setup.scene) build(w);
        };
    }

    // Loads the level and runs its first frame (the components start).
    void load() {
        world.loadSceneNow(setup.scene);
        frames(1);
    }
    // Past the checkpoint's 0.1 s and the ball lookup's 0.2 s.
    void settle() { seconds(0.25); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame();
    }
    // Converts at 60 frames a second, rounded to the nearest frame: 0.25 s gives 15.5, cut to 15.
    // Without the half, a product that came out just below 18 would lose a frame and upset the
    // exact timing checks.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // Searches by tag on every call, so it follows the ball across reloads and selections. cat()
    // passes a null on, while pose(), frozen() and unfrozen() dereference the result and need a
    // ball in the scene.
    sb::GameObject* ball() const { return world.findWithTag("p"); }
    CatControl* cat() const { return ball() ? ball()->get<CatControl>() : nullptr; }
    int pose() const { return ball()->get<sb::Animator>()->getInteger("pstate"); }
    int key(const char* k) const { return store.getInt(k); }
    // Frozen means that all three fields are zero, and unfrozen that all three have their full
    // values. A ball with only some of them restored is neither, so !frozen() cannot replace
    // unfrozen().
    bool frozen() const {
        auto* c = cat();
        return c->stopit == 0 && c->movespeed1 == 0 && c->m_JumpForce == 0;
    }
    bool unfrozen() const {
        auto* c = cat();
        return c->stopit == 1 && c->movespeed1 == 160 && c->m_JumpForce == 3300;
    }
    // Counts the heart pictures that are switched on. A push hides a heart at once while the
    // stored life1 follows 0.3 s later, so the two may differ in between.
    int heartsShown() const {
        int n = 0;
        for (auto* h : hearts) n += h->activeSelf();
        return n;
    }
    std::vector<std::string> interstitials() const {
        std::vector<std::string> out;
        for (auto& c : ads.calls)
            if (c.rfind("interstitial", 0) == 0) out.push_back(c);
        return out;
    }
    // The first load counts too, so one reload gives 2.
    int loadsOf(const std::string& scene) const {
        return static_cast<int>(std::count(world.sceneLoads().begin(), world.sceneLoads().end(), scene));
    }
    // Writes to the present ball only; a reload builds new balls and the setting is lost.
    void setGround(bool on) { cat()->istouchingground = on; }
    // Delivers "`other` entered the trigger area" straight to a component.
    static void enter(sb::Component& c, sb::GameObject& other) { c.onTriggerEnter(contactWith(other)); }
    // Calls the collision handler directly, without a physics step, so neither object needs a
    // collider.
    static void hit(sb::Component& c, sb::GameObject& other) { c.onCollisionEnter(contactWith(other)); }
    // Fills in other and leaves the rest of the contact at its defaults; a handler that needs more
    // has to be tested with real colliders, as in the spikes test.
    static sb::Contact contactWith(sb::GameObject& other) {
        sb::Contact c;
        c.other = &other;
        return c;
    }

private:
    static sb::GameObject* child(sb::World& w, sb::GameObject* parent, const std::string& name, sb::Vec2 at) {
        sb::GameObject* o = w.createDormant(name, parent);
        o->transform().setLocalPosition(at);
        return o;
    }
    // The action is given as strings, so a misspelt operation still compiles and can only show up
    // when the button is pressed.
    static sb::Button* button(sb::World& w, sb::GameObject* parent, const std::string& name, sb::GameObject* target,
                              const std::string& op, sb::Vec2 at) {
        auto* b = child(w, parent, name, at)->add<sb::Button>();
        b->target.reset(target);
        b->component = "UIManager1";
        b->operation = op;
        return b;
    }

    void build(sb::World& w) {
        ++builds;
        // The objects are created dormant, so the references between them can be wired up below
        // before a component wakes and reads them.
        manager = w.createDormant("gamemanager");
        manager->tag = "GameManger";
        manager->add<sb::AudioSource>();
        gm = manager->add<GameManger>();
        menu = manager->add<UIManager1>();
        gm->levelnumber = setup.levelnumber;
        gm->levelpoint = setup.levelpoint;
        // Each sound is named after its event, which lets tests recognise it in the list of played
        // sounds.
        gm->push = "push";
        gm->die = "die";
        gm->complete = "complete";
        gm->checkpointfx = "checkpoint";
        gm->star = "star";
        gm->jump = "jump";

        sb::GameObject* canvas = w.createDormant("canvas");
        canvas->add<sb::Canvas>();
        // The hearts stand at x = 60, 130 and 200 and become h1 to h3. Pushes hide them from the
        // right, hearts[2] first.
        for (int i = 0; i < 3; ++i) hearts[i] = child(w, canvas, "heart" + std::to_string(i + 1), {60.f + 70 * i, 50});
        for (int i = 0; i < 3; ++i) hearts[i]->add<sb::Image>();
        gm->h1.reset(hearts[0]);
        gm->h2.reset(hearts[1]);
        gm->h3.reset(hearts[2]);
        starbar = child(w, canvas, "starbar", {400, 50})->add<sb::Image>();
        // A bar that still reads 0 shows that the manager has not redrawn it; the stomp test
        // relies on this with 4 stars already stored.
        starbar->fillAmount = 0;
        gm->starfill.reset(starbar);
        livestext = child(w, canvas, "lives", {600, 50})->add<sb::Text>();
        gm->totallivestext.reset(livestext);
        label = child(w, canvas, "label", {800, 50})->add<sb::Text>();
        gm->levelnumbertext.reset(label);
        skip = child(w, canvas, "skip", {1000, 50})->add<sb::Button>();
        // Starts switched off, so a pressable button proves that the manager turned it on.
        skip->pressable = false;
        skip->target.reset(manager);
        skip->operation = "skipbuttonfuction";
        gm->skipbutton.reset(skip);
        pausebutton = &button(w, canvas, "pause", manager, "pauseit", {1220, 50})->gameObject();
        pausebutton->tag = "onpause";
        panel = child(w, canvas, "panel", {640, 360});
        panel->tag = "onpausemenu";
        panel->add<sb::Image>()->size = {600, 400};
        button(w, panel, "resume", manager, "resumit", {0, -100});
        button(w, panel, "restart", manager, "restart", {0, 0});
        button(w, panel, "menu", manager, "tomainmune", {0, 100});
        son = &button(w, panel, "soundon", manager, "soundunmute", {200, 100})->gameObject();
        son->tag = "son";
        soff = &button(w, panel, "soundoff", manager, "soundmute", {200, 100})->gameObject();
        soff->tag = "soff";
        camdisable = child(w, canvas, "ouch", {640, 200});
        camdisable->add<sb::Text>()->text = "ouch";
        // Hidden so that a test can see the manager show it, 48 frames (0.8 s) after Die().
        camdisable->hide();
        gm->camdisable.reset(camdisable);

        fade = w.createDormant("fade");
        fade->tag = "fadecontroller";
        fade->add<sb::Animator>();
        fade->add<fadecontrollerscript>();

        sb::GameObject* ground = w.createDormant("ground");
        ground->layer = sb::layerByName("ground");
        // The box is centred on y = -0.5 and 1 high, so its top lies at y = 0, and it spans x from
        // -10 to 50. A ball of radius 0.5 placed at y = 0.5 just touches it.
        ground->transform().setLocalPosition({20, -0.5f});
        ground->add<sb::BoxCollider>()->size = {60, 1};

        for (int k = 0; k < 6; ++k) {
            sb::GameObject* b = w.createDormant("ball" + std::to_string(k + 1));
            b->tag = "p";
            b->layer = sb::layerByName("player");
            b->transform().setLocalPosition({2, 0.5f});
            b->add<sb::Body>()->freezeRotation = true;
            b->add<sb::CircleCollider>()->radius = 0.5f;
            b->add<sb::Animator>();
            // The tests set the ground flag themselves.
            b->add<CatControl>()->setEnabled(false);
            // Taken from the registry by name and added only if it is registered there. It starts
            // disabled, so the death test can see Die() enable it.
            if (auto* t = sb::Registry::instance().find("beactive")) b->addComponent(t->create())->setEnabled(false);
            // The first ball and its camera are the ones left active, and they stay in play when
            // the stored selection is outside 1 to 6.
            if (k > 0) b->hide();
            balls[k] = b;
            sb::GameObject* cam = w.createDormant("cam" + std::to_string(k + 1));
            cam->tag = "MainCamera";
            cam->add<sb::Camera>();
            if (k > 0) cam->hide();
            cams[k] = cam;
        }
        // The manager has separate fields rather than arrays; these tables of addresses let one
        // loop give ball and camera k to the fields numbered k + 1.
        sb::Ref<sb::GameObject>* ps[] = {&gm->p1, &gm->p2, &gm->p3, &gm->p4, &gm->p5, &gm->p6};
        sb::Ref<sb::GameObject>* cs[] = {&gm->cam1, &gm->cam2, &gm->cam3, &gm->cam4, &gm->cam5, &gm->cam6};
        for (int k = 0; k < 6; ++k) {
            ps[k]->reset(balls[k]);
            cs[k]->reset(cams[k]);
        }

        // Cleared before the early return, so that without a checkpoint they read null and do not
        // keep addresses from an earlier scene.
        flag = respawn = cc1 = nullptr;
        objects = nullptr;
        if (!setup.checkpoint) return;
        flag = w.createDormant("flag");
        flag->transform().setLocalPosition({10, 1});
        auto* area = flag->add<sb::BoxCollider>();
        area->isTrigger = true;
        // Covers x from 9.5 to 10.5 and y from 0 to 2, standing on the ground. A ball of radius
        // 0.5 rolling in from x = 2 meets it with its centre at about x = 9.
        area->size = {1, 2};
        flag->add<sb::Animator>();
        flag->add<myflag>();
        respawn = w.createDormant("respawn");
        respawn->tag = "T1";
        respawn->transform().setLocalPosition({14, 0.5f});
        w.createDormant("scorebar", canvas)->add<forscorebar>();
        cc1 = w.createDormant("cc1");
        cc1->tag = "cc1";
        sb::GameObject* om = w.createDormant("objectmanager");
        om->tag = "ObjectManger";
        objects = om->add<ObjectManger>();
        for (int i = 0; i < 2; ++i) {
            before[i] = w.createDormant("before" + std::to_string(i));
            // Hidden, like the after objects, so that one found active later must have been
            // switched on during the test.
            before[i]->hide();
            after[i] = w.createDormant("after" + std::to_string(i));
            after[i]->hide();
            objects->F1.emplace_back(before[i]);
            objects->F2.emplace_back(after[i]);
        }
        objects->target1 = objects->target2 = 2;
    }
};

}  // namespace leveltest
