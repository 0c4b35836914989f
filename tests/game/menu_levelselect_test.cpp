// The level select: ratings, unlocks, the total, pages and level starts.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/menu_world.h"
#include "menus/menulevel.h"
#include "menus/uimanager.h"
#include "platform/ui.h"

using menutest::Device;
using menutest::Launch;

namespace {

// Drives the level select through its own scene: a test fills the store of a Device, starts a
// Launch on it, presses buttons or calls handlers, then reads back stored keys, shown objects and
// the scene name. Keys go into the store before the Launch, because opening the menu reads some of
// them and rewrites others. The store lives in the Device, so a second Launch on the same Device
// stands for a restart and sees what the first one left. The pause panel tests use the UIManager
// found in the same scene and watch the world's time scale.
bool pressable(const Launch& l, int level) {
    auto* o = l.object(menulevel::buttonName(level));
    return o && o->get<sb::Button>()->pressable;
}

// The page value whose panel stands in place at full size, once the panels
// have come to rest.
int pageShown(const Launch& l) {
    // Zero means no panel is in place; it cannot be mistaken for a page, since the page values
    // start at 2.
    int in = 0;
    for (int p = 2; p <= 10; ++p) {
        auto* panel = l.object("page" + std::to_string(p));
        const sb::Transform& t = panel->transform();
        // A panel still sliding fails here, so callers let at least half a second pass after a
        // page change. The exact comparison of position and scale on the next line also depends on
        // the tween having finished.
        EXPECT_FALSE(panel->get<sb::UITween>()->moving());
        if (panel->activeInHierarchy() && t.localPosition() == sb::Vec2{640, 390} && t.localScale() == sb::Vec2{1, 1}) {
            EXPECT_EQ(in, 0) << "two panels in";
            in = p;
        }
    }
    return in;
}

}  // namespace

// Each case gets a fresh Device, so no rating leaks into the next. A level is expected to be open
// when it is level 1 or when the level before it has a rating from 1 to 3. A level's own rating
// does not open it: with only level 120 rated, level 1 is still the only one open.
TEST(MenuLevelSelect, RatingsShowTheirStarsUnlockTheNextLevelAndAddUpToTheTotal) {
    struct Case {
        const char* name;
        std::map<int, int> ratings;
        std::set<int> open;  // level buttons that take presses
        int total;
    };
    std::map<int, int> all3, chain;
    for (int n = 1; n <= 120; ++n) all3[n] = 3;
    // The ratings cycle 2, 3, 1, so thirty levels hold ten rounds of 6 and chainTotal comes to 60.
    // Using all three ratings shows that the total adds stars and does not count levels.
    for (int n = 1; n <= 30; ++n) chain[n] = 1 + n % 3;
    std::set<int> everything, first31;
    for (int n = 1; n <= 120; ++n) everything.insert(n);
    // One more than the thirty rated levels, because the rating of level 30 opens level 31.
    for (int n = 1; n <= 31; ++n) first31.insert(n);
    int chainTotal = 0;
    for (auto& [n, r] : chain) chainTotal += r;
    const std::vector<Case> cases = {
        {"fresh install", {}, {1}, 0},
        {"level 1 rated", {{1, 2}}, {1, 2}, 2},
        {"level 30 opens level 31 on the next page", {{30, 1}}, {1, 31}, 1},
        {"the first thirty rated", chain, first31, chainTotal},
        {"level 60 opens 61, level 90 opens 91", {{60, 3}, {90, 2}}, {1, 61, 91}, 5},
        {"level 120 unlocks nothing", {{120, 3}}, {1}, 3},
        {"a rating of 0 or out of range shows and opens nothing", {{5, 0}, {6, 4}, {7, -1}}, {1}, 0},
        {"every level rated 3", all3, everything, 360},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device d;
        for (auto& [n, r] : c.ratings) d.store.setInt("level" + std::to_string(n), r);
        Launch l(d, "menusence");
        // Closed levels are checked as well as open ones, so an unlock that reaches too far fails
        // too. With level 30 rated 1, buttons 1 and 31 must take presses and the other 118 must
        // not.
        for (int n = 1; n <= 120; ++n) {
            EXPECT_EQ(pressable(l, n), c.open.count(n) == 1) << "level " << n;
            auto it = c.ratings.find(n);
            int rating = it == c.ratings.end() ? 0 : it->second;
            // Only the mark for the exact rating may show: a rating of 2 shows mark 2 and hides
            // marks 1 and 3. A stored 4 or -1 equals no r in this loop, so such a level must show
            // no mark.
            for (int r = 1; r <= 3; ++r)
                EXPECT_EQ(l.shown(menulevel::starName(n, r)), r == rating) << menulevel::starName(n, r);
        }
        // The total is checked twice, as the stored key and as the text on screen, since one could
        // be updated without the other.
        EXPECT_EQ(l.key("totalstarnew"), c.total);
        EXPECT_EQ(l.find<menulevel>()->totalstar.get()->text, std::to_string(c.total));
    }
}

// Levels are named in groups of fifteen, a letter followed by the place in the group: level 17 is
// 15 + 2, so its button is c2. A star name puts the rating straight after the place, so level 26
// rated 1 gives place 11, rating 1 and the name m111star. The letters of the buttons and of the
// stars can differ for the same level.
TEST(MenuLevelSelect, ButtonsAndStarMarksBearTheirNames) {
    struct Case { int level, rating; const char* button; const char* star; };
    for (auto c : std::vector<Case>{{1, 1, "b1", "l11star"}, {17, 3, "c2", "m23star"}, {26, 1, "c11", "m111star"},
                                    {31, 2, "d1", "o12star"}, {60, 3, "e15", "p153star"}, {61, 1, "u1", "u11star"},
                                    {120, 3, "z15", "z153star"}}) {
        EXPECT_EQ(menulevel::buttonName(c.level), c.button);
        EXPECT_EQ(menulevel::starName(c.level, c.rating), c.star);
    }
    Device d;
    Launch l(d, "menusence");
    auto* menu = l.find<menulevel>();
    // ASSERT rather than EXPECT, because the loop below indexes both lists up to their last entry.
    ASSERT_EQ(menu->buttons.size(), 120u);
    ASSERT_EQ(menu->stars.size(), 360u);
    for (int n = 1; n <= 120; ++n) {
        EXPECT_EQ(menu->buttons[n - 1].get()->name, menulevel::buttonName(n));
        // The stars lie in one flat list, three to a level in order of rating. Level 17 with
        // rating 3 is at (17 - 1) * 3 + 3 - 1 = 50.
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(menu->stars[(n - 1) * 3 + r - 1].get()->name, menulevel::starName(n, r));
    }
}

TEST(MenuLevelSelect, OpeningRefillsTheLivesAndClearsTheAttempt) {
    // Counts below, above and at zero must all end at five, so opening sets the lives and does not
    // add to them.
    for (int lives : {0, 3, 7, -1}) {
        Device d;
        d.store.setInt("totallives", lives);
        // The keys start at values other than 0, so that a 0 afterwards proves the menu wrote it.
        // The star total also comes out as 0 here because this Device has no level ratings.
        for (const char* k : {"star", "checkpointvalue", "counterc1", "totalstarnew"}) d.store.setInt(k, 9);
        for (const char* k : {"ins", "ins1", "ins2", "ins3"}) d.store.setInt(k, 1);
        Launch l(d, "menusence");
        EXPECT_EQ(l.key("totallives"), 5) << "from " << lives;
        for (const char* k : {"star", "checkpointvalue", "counterc1", "totalstarnew", "ins", "ins1", "ins2", "ins3"})
            EXPECT_EQ(l.key(k), 0) << k;
        // These keys are not seeded above, so the 1 has to come from opening the menu.
        for (const char* k : {"created", "created1", "created2", "created3"}) EXPECT_EQ(l.key(k), 1) << k;
    }
}

TEST(MenuLevelSelect, FirstRunOpensOnTheFirstPageAndThePageIsRememberedAcrossRestarts) {
    Device d;
    {
        Launch l(d, "menusence");
        EXPECT_EQ(l.key("qorvex"), 1);
        EXPECT_EQ(l.key("levelselection"), 2);
        l.seconds(0.5);
        EXPECT_EQ(pageShown(l), 2);
        // Two steps from page 2 give page 4, a value that differs from the first-run default. That
        // way the restart below can tell a remembered page from a default written again.
        auto* pages = l.find<UIManager>();
        pages->mynewforward();
        l.frames(1);
        pages->mynewforward();
        l.frames(1);
        EXPECT_EQ(l.key("levelselection"), 4);
    }
    {
        Launch again(d, "menusence");  // the game was closed and started again
        EXPECT_EQ(again.key("levelselection"), 4) << "the first-run default is written once";
        again.seconds(0.5);
        EXPECT_EQ(pageShown(again), 4);
        // This part stays within one launch: it leaves for another scene and comes back, where the
        // block's start was a new launch on the same store.
        again.world.loadScene("star");
        again.frames(2);
        again.world.loadScene("menusence");
        again.seconds(0.5);
        EXPECT_EQ(pageShown(again), 4) << "and across scenes";
    }
}

// A step is expected to change an arrow only near the ends, so the arrows after it depend on those
// before it. Going from 5 to 6 with the previous arrow hidden leaves it hidden, while going from 2
// to 3 shows it. That is why each case sets both arrows by hand first.
TEST(MenuLevelSelect, PageStepsMoveOnePageAndStopAtBothEnds) {
    // f1 is the object "next" and f2 is the object "previous", as the setActive calls below pair
    // them.
    struct Arrows { bool f1, f2; };
    struct Case {
        int from;
        bool forward;
        Arrows before;
        int to;  // the stored page after the step
        Arrows after;
        bool flash;
    };
    const Arrows both{true, true}, noF1{false, true}, noF2{true, false};
    const std::vector<Case> cases = {
        {2, true, noF2, 3, both, true},       // leaving the first page shows f2
        {5, true, noF2, 6, noF2, true},
        {9, true, both, 10, noF1, true},     // arriving at the last hides f1
        {10, true, noF1, 10, noF1, false},    // nothing at the last page
        {3, false, noF2, 2, both, true},      // 3 -> 2 shows f2
        {9, false, noF2, 8, both, true},      // and so does 9 -> 8
        {4, false, noF2, 3, noF2, true},
        {10, false, noF1, 9, both, true},     // 10 -> 9 shows f1
        {2, false, noF2, 2, noF2, false},     // nothing at the first page
        {0, true, both, 0, both, false},      // a page value outside 2..10 takes no step
        {11, false, both, 11, both, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.forward ? " forward" : " back"));
        Device d;
        // Marks the first run as done; otherwise opening the menu would write page 2 over the page
        // the case starts from.
        d.store.setInt("qorvex", 1);
        d.store.setInt("levelselection", c.from);
        Launch l(d, "menusence");
        l.object("next")->setActive(c.before.f1);
        l.object("previous")->setActive(c.before.f2);
        auto* pages = l.find<UIManager>();
        EXPECT_EQ(pages->levelselection, c.from);
        // The handler is called directly, so cases whose arrow is hidden can still try the step
        // and show that the handler itself stops at the ends.
        c.forward ? pages->mynewforward() : pages->mynewbackword();
        EXPECT_EQ(l.key("levelselection"), c.to);
        EXPECT_EQ(l.shown("next"), c.after.f1);
        EXPECT_EQ(l.shown("previous"), c.after.f2);
        EXPECT_EQ(l.shown("flashleft") && l.shown("flashright"), c.flash);
        l.seconds(1);
        EXPECT_EQ(pages->levelselection, c.to) << "copied back on every physics step";
        // The values 0 and 11 have no panel, so for them only the stored number is checked.
        if (c.to >= 2 && c.to <= 10) {
            EXPECT_EQ(pageShown(l), c.to);
        }
        EXPECT_FALSE(l.shown("flashleft") || l.shown("flashright")) << "the flash is over";
    }
}

// Goes through real presses where the table above calls the handlers. Going 9 to 10 must hide the
// next arrow, and going back must show it again, or the player could not return to the last page.
TEST(MenuLevelSelect, ArrowsHideAndShowAtTheLastPage) {
    Device d;
    d.store.setInt("qorvex", 1);
    d.store.setInt("levelselection", 9);
    Launch l(d, "menusence");
    ASSERT_TRUE(sb::pressButtonNamed(l.world, "next"));
    l.frames(1);
    EXPECT_FALSE(l.shown("next"));
    ASSERT_TRUE(sb::pressButtonNamed(l.world, "previous"));
    l.frames(1);
    EXPECT_TRUE(l.shown("next"));
    EXPECT_EQ(l.key("levelselection"), 9);
}

TEST(MenuLevelSelect, OverlappingFlashesEndWithTheFirst) {
    Device d;
    Launch l(d, "menusence");
    auto* pages = l.find<UIManager>();
    pages->mynewforward();  // 2 -> 3
    l.seconds(0.5);
    pages->mynewforward();  // 3 -> 4, a second flash
    // This is about 0.7 s after the first step but only 0.2 s after the second. The flash pictures
    // are shared, so the end of the first flash hides them although the second has just begun.
    l.frames(Launch::framesFor(0.2));
    EXPECT_FALSE(l.shown("flashleft")) << "the first flash hides both";
    EXPECT_EQ(l.key("levelselection"), 4);
}

TEST(MenuLevelSelect, ALevelStartsBehindTheLoadingScreenAndAnAdvert) {
    struct Case { int level; std::map<int, int> ratings; };
    for (auto& c : std::vector<Case>{{1, {}}, {2, {{1, 3}}}, {31, {{30, 1}}}, {120, {{119, 2}}}}) {
        SCOPED_TRACE(c.level);
        Device d;
        // A level's button takes presses only once the level before it is rated, so the cases for
        // levels 2, 31 and 120 each rate their predecessor.
        for (auto& [n, r] : c.ratings) d.store.setInt("level" + std::to_string(n), r);
        Launch l(d, "menusence");
        // Drops the adverts requested while the menu opened, so the list below holds just those
        // caused by the press.
        l.ads.calls.clear();
        ASSERT_TRUE(sb::pressButtonNamed(l.world, menulevel::buttonName(c.level)));
        EXPECT_EQ(l.ads.calls, (std::vector<std::string>{"interstitial1", "rect_bottom_left", "rect_bottom_right"}));
        EXPECT_TRUE(l.ads.rectBottomLeft && l.ads.rectBottomRight) << "two banners at once";
        EXPECT_FALSE(l.shown("camera"));
        EXPECT_FALSE(l.shown("levelselect"));
        EXPECT_TRUE(l.shown("loading"));
        EXPECT_EQ(l.find<menulevel>()->counter, c.level);
        // Nothing else can be chosen meanwhile.
        EXPECT_FALSE(sb::pressButtonNamed(l.world, "b1"));
        EXPECT_FALSE(sb::pressButtonNamed(l.world, "next"));
        // A tap in the middle of the canvas must find nothing either, in addition to the presses
        // by name.
        EXPECT_FALSE(sb::pressAt(l.world, {640, 390}));
        // Stops one frame short of the 3.33 s wait, then steps a single frame, which pins the
        // scene change to that exact frame.
        l.frames(Launch::framesFor(3.33) - 1);
        EXPECT_EQ(l.world.sceneName(), "menusence");
        l.frames(1);
        EXPECT_EQ(l.world.sceneName(), "clevel" + std::to_string(c.level));
        EXPECT_EQ(l.ads.calls.size(), 3u) << "no more adverts on the way";
    }
}

TEST(MenuLevelSelect, HandlersBeyondTheButtonsAndTheLevelChosenLast) {
    Device d;
    Launch l(d, "menusence");
    auto* menu = l.find<menulevel>();
    // The handler can be invoked by name although the buttons end at level 120. The counter is
    // changed after 1 s, and the total of 3.4 s passes the 3.33 s wait, so the level loaded is 120
    // and not 121.
    ASSERT_TRUE(menu->invoke("l121"));
    l.seconds(1);
    menu->counter = 120;  // the sequence reads the level when its wait ends
    l.seconds(2.4);
    EXPECT_EQ(l.world.sceneName(), "clevel120");

    Launch stray(d, "menusence");
    auto* m = stray.find<menulevel>();
    m->startLevel(1);
    // The start began with a valid level, so the range has to be checked again when the wait ends,
    // not only at the press.
    m->counter = 123;  // out of range: nothing is loaded
    stray.seconds(4);
    EXPECT_EQ(stray.world.sceneName(), "menusence");
}

TEST(MenuLevelSelect, AMissingLevelSceneGivesTheMenuBack) {
    Device d;
    Launch l(d, "menusence");
    ASSERT_TRUE(l.find<menulevel>()->invoke("l122"));  // the stand-ins leave out "clevel122"
    // Just past the 3.33 s wait, when the load has been tried and has failed. The menu must then
    // undo what the start did: level select and camera back, loading screen and both banners gone.
    l.seconds(3.4);
    EXPECT_EQ(l.world.sceneName(), "menusence");
    EXPECT_TRUE(l.shown("levelselect"));
    EXPECT_TRUE(l.shown("camera"));
    EXPECT_FALSE(l.shown("loading"));
    EXPECT_FALSE(l.ads.rectBottomLeft || l.ads.rectBottomRight);
    EXPECT_TRUE(sb::pressButtonNamed(l.world, "b1")) << "the player can choose again";
}

TEST(MenuPausePanel, PauseStopsTimeOnceThePanelIsInAndResumeCancelsIt) {
    Device d;
    Launch l(d, "menusence");
    auto* ui = l.find<UIManager>();
    auto* button = l.world.createObject("pausebutton");
    // The test makes its own pause button and hands it to the UIManager, so that hiding and
    // showing it can be observed.
    ui->pausebutton.reset(button);
    ui->pauseit();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(ui->lm11.get()->isIn());
    // One frame before the half second is up time must still run, because the panel needs it to
    // slide in.
    l.frames(Launch::framesFor(0.5) - 1);
    EXPECT_EQ(l.world.timeScale(), 1);
    l.frames(1);
    EXPECT_EQ(l.world.timeScale(), 0) << "stopped 0.5 s after the press";
    ui->resumit();
    EXPECT_EQ(l.world.timeScale(), 1);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(ui->lm11.get()->isIn());

    // Resumed before the panel was in: the game must not freeze afterwards.
    ui->pauseit();
    // Resumes 0.2 s into the 0.5 s wait, then runs well past the point where the stop was due. A
    // stop left pending would set the time scale to 0 with no panel open.
    l.seconds(0.2);
    ui->resumit();
    l.seconds(1);
    EXPECT_EQ(l.world.timeScale(), 1);
}

TEST(MenuPausePanel, LeaveRestartAndFirstLevelLoadTheirScenes) {
    struct Case { const char* op; const char* next; };
    for (auto& c : std::vector<Case>{{"tomainmune", "star"}, {"restart", "clevel3"}, {"mylevel1", "clevel1"}}) {
        Device d;
        Launch l(d, "menusence");
        auto* ui = l.find<UIManager>();
        // The scene names are fields of the component, so the test can choose them and tell the
        // three operations apart by where they lead.
        ui->fristpage = "star";
        ui->samelevel = "clevel3";
        ui->level1 = "clevel1";
        // Starts from a stopped clock, as in a pause: the scene change must come within a frame
        // without waiting for game time.
        l.world.setTimeScale(0);
        ASSERT_TRUE(ui->invoke(c.op));
        l.frames(1);
        EXPECT_EQ(l.world.sceneName(), c.next) << c.op;
        if (std::string(c.op) == "tomainmune") {
            EXPECT_EQ(l.world.timeScale(), 1);
        }
    }
}

// Levels 1..12 built: the rest show "coming soon", take no presses even when
// unlocked, and their handlers start nothing; the thanks show only once
// every level is rated.
TEST(MenuLevelSelect, LevelsNotBuiltShowAsComingSoonAndDoNotStart) {
    const sbtest::TempDir dir;
    const auto twelve = menutest::makeAssetRoot(dir, 12);
    Device d;
    for (int n = 1; n <= 12; ++n) d.store.setInt("level" + std::to_string(n), 2);
    Launch l(d, "menusence", sb::DependencyStatus::Available, twelve);
    // Levels 12 and 13 sit on either side of the boundary. Level 13 is unlocked by the rating of
    // level 12, so only its not being built keeps its button from taking presses.
    for (int n : {1, 12, 13, 14, 120}) {
        auto* button = l.object(menulevel::buttonName(n));
        ASSERT_TRUE(button);
        const bool built = n <= 12;
        EXPECT_EQ(button->get<sb::Button>()->pressable, built) << n;
        EXPECT_EQ(button->find("soon")->activeSelf(), !built) << n;
    }
    EXPECT_FALSE(l.shown("thanks"));
    l.ads.calls.clear();
    EXPECT_FALSE(sb::pressButtonNamed(l.world, menulevel::buttonName(13)));
    // Goes past the button to the handler, which must refuse by itself; 4 s is longer than the
    // normal wait before a level loads.
    l.find<menulevel>()->startLevel(13);
    l.seconds(4);
    EXPECT_TRUE(l.ads.calls.empty()) << "no advert for a level that cannot start";
    EXPECT_TRUE(l.shown("levelselect"));
    EXPECT_EQ(l.world.sceneName(), "menusence");

    Device all;
    for (int n = 1; n <= 120; ++n) all.store.setInt("level" + std::to_string(n), 1 + n % 3);
    Launch done(all, "menusence");
    EXPECT_TRUE(done.object("thanks")->activeSelf());
    // The same Device as above, with twelve levels rated, now opened on the default assets: a
    // partly rated game must not show the thanks.
    Launch some(d, "menusence");
    EXPECT_FALSE(some.object("thanks")->activeSelf());
}
