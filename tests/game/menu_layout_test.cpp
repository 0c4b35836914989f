// Every screen keeps the advert banners' areas clear of its buttons and its
// status (a banner left up by the screen before takes the taps there), and
// every button a finger presses is at least 84 canvas pixels (48 dp on a
// landscape phone) each way.
#include <gtest/gtest.h>

#include <set>

#include "game/menu_world.h"
#include "platform/advert_areas.h"
#include "platform/ui.h"
#include "support/test_world.h"

namespace {

constexpr float kMinTarget = 84;

sb::AdRect rectOf(const sb::Widget& w) {
    const sb::Vec2 k = w.screenScale();
    return {w.screenCentre(), {std::abs(w.size.x * k.x), std::abs(w.size.y * k.y)}};
}

bool onScreen(const sb::AdRect& r) {
    return r.centre.x >= 0 && r.centre.x <= sb::kCanvasWidth && r.centre.y >= 0 && r.centre.y <= sb::kCanvasHeight;
}

// Names of the widgets shown on screen that lie under a banner or are too
// small to press.
std::vector<std::string> faults(sb::World& world, const std::set<std::string>& status) {
    std::vector<std::string> out;
    for (auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            auto* w = dynamic_cast<sb::Widget*>(c.get());
            if (!w || !w->isActiveAndEnabled()) continue;
            auto* b = dynamic_cast<sb::Button*>(w);
            if (!b && !status.count(o->name)) continue;
            const sb::AdRect r = rectOf(*w);
            if (!onScreen(r)) continue;
            for (const sb::AdRect& banner : sb::adverts::kBanners)
                if (r.overlaps(banner)) out.push_back(o->name + " under a banner");
            if (b && (r.size.x < kMinTarget || r.size.y < kMinTarget))
                out.push_back(o->name + " too small to press");
        }
    }
    return out;
}

}  // namespace

TEST(Layout, MenusKeepTheBannerAreasClearAndTheirButtonsBigEnough) {
    const std::set<std::string> status = {"lives", "heart2", "heart3", "heart4", "heart5", "total", "totalicon", "outof"};
    for (const char* scene : {"star", "menusence", "chselection", "newcredit", "TestScene"}) {
        SCOPED_TRACE(scene);
        menutest::Device d;
        for (int n = 1; n <= 30; ++n) d.store.setInt("level" + std::to_string(n), 3);
        menutest::Launch l(d, scene);
        l.seconds(1);
        EXPECT_EQ(faults(l.world, status), std::vector<std::string>{});
    }
}

TEST(Layout, TheLevelsStatusAndPausePanelKeepTheBannerAreasClear) {
    sbtest::TestWorld w(SB_ASSET_DIR);
    w->loadSceneNow("clevel1");
    w.seconds(1);
    const std::set<std::string> status = {"heart1", "heart2", "heart3", "starbar", "label", "lives", "count", "stars"};
    EXPECT_EQ(faults(*w, status), std::vector<std::string>{});
    ASSERT_TRUE(sb::pressButtonNamed(*w, "pause"));
    w.seconds(1);
    EXPECT_EQ(faults(*w, status), std::vector<std::string>{}) << "paused, with every banner up";
}
