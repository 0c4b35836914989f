#include "menus/menu_scene.h"

#include "platform/world.h"

void MenuScene::hideBehindLoadingScreen(Adverts ads) {
    if (ads == Adverts::InterstitialAndBanners) world().ads().showInterstitial1();
    if (ads != Adverts::None) {
        world().ads().showRectBannerBottomLeft();
        world().ads().showRectBannerBottomRight();
    }
    if (auto* o = cam.get()) o->hide();
    if (auto* o = canvas.get()) o->hide();
    if (auto* o = logic.get()) o->show();
}

void MenuScene::leaveFor(const std::string& scene) {
    world().loadScene(scene);
    startSequence(comeBackIfStillHere());
}

sb::Seq MenuScene::handOver(Adverts ads, double seconds, std::string scene) {
    hideBehindLoadingScreen(ads);
    co_await sb::wait(seconds);
    leaveFor(scene);
}

sb::Seq MenuScene::comeBackIfStillHere() {
    // A load is carried out at the end of the frame that asked for it; a menu
    // still running on the next frame was not replaced.
    co_await sb::wait(0);
    world().ads().hideAllBanners();
    if (auto* o = logic.get()) o->hide();
    if (auto* o = cam.get()) o->show();
    if (auto* o = canvas.get()) o->show();
}
