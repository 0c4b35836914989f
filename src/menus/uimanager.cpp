/*
 * Runs the sliding level pages and the pause panel. The current page, 2 to 10, is kept in the
 * store: a page turn writes it there, and the next physics step copies it into levelselection,
 * which the turn handlers read. Pausing slides in lm11 and stops time after a delay, with presses_
 * telling a pending stop whether it is still wanted.
 */
#include "menus/uimanager.h"

#include "level/keys.h"
#include "level/names.h"
#include "platform/world.h"

void UIManager::describe(sb::Describe<UIManager>& d) {
    d.field("lm11", &UIManager::lm11).field("lm22", &UIManager::lm22).field("lm33", &UIManager::lm33)
        .field("lm44", &UIManager::lm44).field("lm55", &UIManager::lm55).field("lm66", &UIManager::lm66)
        .field("lm77", &UIManager::lm77).field("lm88", &UIManager::lm88).field("lm99", &UIManager::lm99)
        .field("levelselection", &UIManager::levelselection)
        .field("f1", &UIManager::f1).field("f2", &UIManager::f2).field("o1", &UIManager::o1).field("o2", &UIManager::o2)
        .field("mysoundobject", &UIManager::mysoundobject).field("pausebutton", &UIManager::pausebutton)
        .sceneField("fristpage", &UIManager::fristpage).sceneField("samelevel", &UIManager::samelevel)
        .sceneField("level1", &UIManager::level1)
        .op("mynewforward", &UIManager::mynewforward).op("mynewbackword", &UIManager::mynewbackword)
        .op("mybacknew", &UIManager::mybacknew).op("pauseit", &UIManager::pauseit).op("resumit", &UIManager::resumit)
        .op("tomainmune", &UIManager::tomainmune).op("restart", &UIManager::restart)
        .op("mylevel1", &UIManager::mylevel1).op("myads", &UIManager::nothing);
}

sb::UITween* UIManager::panel(int page) const {
    // Pages start at 2, so page 2 is entry 0 of kPanels and page 10 is entry 8.
    if (page < 2 || page > 10) return nullptr;
    return (this->*kPanels[static_cast<std::size_t>(page - 2)]).get();
}

void UIManager::start() {
    world().audio().setPaused(false);
    sb::Store& s = world().store();
    // While this key is 0 the page is set to 2; writing 1 then lets later visits reopen the page
    // stored last.
    if (s.getInt(keys::qorvex) == 0) {
        s.setInt(keys::levelselection, 2);
        s.setInt(keys::qorvex, 1);
    }
    for (const char* k : keys::musicExists) s.setInt(k, 0);
    for (const char* k : keys::musicStop) s.setInt(k, 1);
    levelselection = s.getInt(keys::levelselection);
    // With a stored page outside the range no panel moves at all.
    if (levelselection >= 2 && levelselection <= 10)
        for (int p = 2; p <= 10; ++p)
            if (auto* t = panel(p)) p == levelselection ? t->slideIn() : t->slideOut();
    // The tag lookup replaces what the scene set in these two fields, and must come before the
    // hiding, which works through them.
    o1.reset(world().findWithTag(tags::o11));
    o2.reset(world().findWithTag(tags::o22));
    hide(o1);
    hide(o2);
}

void UIManager::fixedUpdate() {
    levelselection = world().store().getInt(keys::levelselection);
    // Repeated on each step, so hiding this object elsewhere lasts only until the next one.
    show(mysoundobject);
}

// Both steps act on the page value of the last physics step.
void UIManager::mynewforward() {
    const int p = levelselection;
    // Page 10 has no next page, so the last turn forward is from 9 to 10.
    if (p < 2 || p > 9) return;
    turnPage(p, p + 1);
    if (p == 2) show(f2);
    if (p + 1 == 10) hide(f1);
}

void UIManager::mynewbackword() {
    const int p = levelselection;
    if (p < 3 || p > 10) return;
    turnPage(p, p - 1);
    if (p == 3 || p == 9) show(f2);
    if (p == 10) show(f1);
}

void UIManager::turnPage(int from, int to) {
    if (auto* t = panel(from)) t->slideOut();
    if (auto* t = panel(to)) {
        t->slideIn();
        t->scaleIn();
    }
    // Only the store changes here; until a physics step copies it back, another press still starts
    // from the old page.
    world().store().setInt(keys::levelselection, to);
    startSequence(DelaySomething1());
}

// The page-change flash. Flashes overlap; the first to end hides both.
sb::Seq UIManager::DelaySomething1() {
    show(o1);
    show(o2);
    co_await sb::wait(0.7);
    hide(o1);
    hide(o2);
}

void UIManager::mybacknew() { world().loadScene(scenes::characterselect); }

void UIManager::pauseit() {
    if (auto* t = lm11.get()) t->slideIn();
    // The sequence keeps the number of its own press. Pausing makes it 1 and resuming 2, so after
    // the half second 1 no longer equals 2 and time keeps running.
    startSequence(stopTimeLater(++presses_));
    hide(pausebutton);
}

// Time stops once the panel has slid in, unless the game was resumed (or
// paused again) meanwhile.
sb::Seq UIManager::stopTimeLater(int press) {
    co_await sb::wait(0.5);
    if (press == presses_) world().setTimeScale(0);
}

void UIManager::resumit() {
    if (auto* t = lm11.get()) t->slideOut();
    // Cancels a stop that is still waiting, which would otherwise freeze the game after it was
    // resumed.
    ++presses_;
    world().setTimeScale(1);
    show(pausebutton);
}

void UIManager::tomainmune() {
    // Undoes the pause before leaving, as the time scale may be 0 when this is pressed.
    world().setTimeScale(1);
    world().loadScene(fristpage);
}

void UIManager::restart() { world().loadScene(samelevel); }
void UIManager::mylevel1() { world().loadScene(level1); }

SB_REGISTER_COMPONENT(UIManager);
