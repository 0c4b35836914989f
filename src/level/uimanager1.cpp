/*
 * Runs the in-level pause panel, the sound buttons and the ways out of a level. pauseit() changes
 * four things together: banners, panel and button, audio, and time scale; resumit() puts each of
 * them back. tomainmune() and restart() undo the banners, audio and time scale themselves, because
 * they leave without going through resumit().
 */
#include "level/uimanager1.h"

#include "level/keys.h"
#include "level/names.h"
#include "platform/world.h"

void UIManager1::describe(sb::Describe<UIManager1>& d) {
    d.field("son", &UIManager1::son).field("soff", &UIManager1::soff).field("pausemenu", &UIManager1::pausemenu)
        .field("pausebutton", &UIManager1::pausebutton)
        .op("pauseit", &UIManager1::pauseit).op("resumit", &UIManager1::resumit)
        .op("soundmute", &UIManager1::soundmute).op("soundunmute", &UIManager1::soundunmute)
        .op("tomainmune", &UIManager1::tomainmune).op("restart", &UIManager1::restart)
        .op("RestartOnDie", &UIManager1::RestartOnDie);
}

void UIManager1::start() {
    son.reset(world().findWithTag(tags::son));
    soff.reset(world().findWithTag(tags::soff));
    pausemenu.reset(world().findWithTag(tags::onpausemenu));
    pausebutton.reset(world().findWithTag(tags::onpause));
    // The scene may leave the panel visible, for instance while it is being edited; it must be
    // active state-wise only after pauseit().
    if (auto* o = pausemenu.get()) o->hide();
    const float volume = world().audio().masterVolume();
    // Only exactly 1 or 0 selects a button; at a volume such as 0.5 both stay as the scene set
    // them.
    if (volume == 1) showSoundButtons(true);
    else if (volume == 0) showSoundButtons(false);
}

// With the sound on the panel offers "off", with it off "on".
void UIManager1::showSoundButtons(bool soundOn) {
    if (auto* o = son.get()) o->setActive(!soundOn);
    if (auto* o = soff.get()) o->setActive(soundOn);
}

void UIManager1::pauseit() {
    sb::AdService& ads = world().ads();
    ads.showBannerTopLeft();
    ads.showRectBannerBottomLeft();
    ads.showRectBannerBottomRight();
    ads.showInterstitial2();
    if (auto* o = pausemenu.get()) o->show();
    if (auto* o = pausebutton.get()) o->hide();
    world().audio().setPaused(true);
    world().setTimeScale(0);
}

void UIManager1::resumit() {
    world().ads().hideAllBanners();
    world().audio().setPaused(false);
    if (auto* o = pausemenu.get()) o->hide();
    if (auto* o = pausebutton.get()) o->show();
    world().setTimeScale(1);
}

void UIManager1::soundmute() {
    // Mutes only from full volume. At any other level the call changes neither the volume nor the
    // buttons, and soundunmute() likewise acts only from 0, so the pair toggles strictly between 1
    // and 0.
    if (world().audio().masterVolume() != 1) return;
    world().audio().setMasterVolume(0);
    showSoundButtons(false);
}

void UIManager1::soundunmute() {
    if (world().audio().masterVolume() != 0) return;
    world().audio().setMasterVolume(1);
    showSoundButtons(true);
}

// Leaving the level never takes the pause along: time and sound run again.
void UIManager1::tomainmune() {
    world().ads().hideAllBanners();
    world().audio().setPaused(false);
    world().setTimeScale(1);
    world().loadScene(scenes::levelselect);
}

// Starts the level from its beginning: the checkpoint and the stars go.
void UIManager1::restart() {
    world().ads().hideAllBanners();
    world().audio().setPaused(false);
    // The attempt is cleared before the reload is requested, so the new run reads a store without
    // the old checkpoint.
    keys::clearAttempt(world().store());
    world().setTimeScale(1);
    world().loadScene(world().sceneIndex());
}

void UIManager1::RestartOnDie() {
    // Unlike restart(), this does not clear the attempt, so a reload after a death keeps the
    // checkpoint and its stars. One life left reloads the level; 0 leaves for the level select.
    if (world().store().getInt(keys::totallives) > 0) world().loadScene(world().sceneIndex());
    else world().loadScene(scenes::levelselect);
}

SB_REGISTER_COMPONENT(UIManager1);
