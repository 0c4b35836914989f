// The local stand-ins for the platform services.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/services.h"
#include "support/test_world.h"

using namespace sb;

// Only http and https addresses are opened, in either letter case. Other schemes, a space or line
// break in the address, a leading dash and an empty string are refused.
TEST(Services, OnlyWebAddressesAreOpened) {
    struct Case { const char* url; bool opens; };
    for (Case c : {Case{"https://example.org/privacy", true}, Case{"HTTP://example.org", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"https://example.org/a b", false}, Case{"https://x.org/\n--help", false},
                   Case{"-https://x.org", false}, Case{"", false}}) {
        // A new recorder for each case keeps its list at one entry or none, so a refused address
        // must leave no trace.
        RecordingUrlOpener urls;
        EXPECT_EQ(urls.open(c.url), c.opens) << c.url;
        EXPECT_EQ(urls.opened.size(), c.opens ? 1u : 0u);
    }
}

TEST(Services, DependencyCheckCompletesOnAWorkerThread) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        LocalAppServices app(status);
        // The callback runs on another thread, so the two results are written and read under this
        // mutex.
        std::mutex m;
        std::thread::id where;
        // Starts as a status that neither case uses, so a callback that did not run fails the
        // comparison.
        DependencyStatus got = DependencyStatus::UnknownError;
        app.checkAndFixDependenciesAsync([&](DependencyStatus s) {
            std::lock_guard l(m);
            where = std::this_thread::get_id();
            got = s;
        });
        // The callback holds references to these locals, so the worker has to finish before they
        // are read or go out of scope.
        app.join();
        std::lock_guard l(m);
        EXPECT_EQ(got, status);
        EXPECT_NE(where, std::this_thread::get_id());
        EXPECT_EQ(app.checks(), 1);
    }
    EXPECT_STREQ(dependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

// Checks the on-screen flags against the call log, then makes enough calls to overflow the log.
TEST(Services, AdServiceRecordsCallsAndWhatIsOnScreen) {
    LocalAdService ads;
    ads.showBannerTopLeft();
    ads.showRectBannerBottomLeft();
    ads.showInterstitial2();
    EXPECT_TRUE(ads.bannerTopLeft && ads.rectBottomLeft && !ads.rectBottomRight);
    EXPECT_EQ(ads.interstitial, 2);
    ads.hideAllBanners();
    EXPECT_FALSE(ads.bannerTopLeft || ads.rectBottomLeft);
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"banner_top_left", "rect_bottom_left", "interstitial2", "hide_banners"}));
    // A long run keeps the latest calls and a count, not every call.
    for (int load = 0; load < 10000; ++load) {
        // The two calls alternate, so the kept list starts with a hide and ends with an
        // interstitial.
        ads.hideAllBanners();
        ads.showInterstitial1();
    }
    EXPECT_EQ(ads.calls.size(), LocalAdService::kRecentCalls);
    EXPECT_EQ(ads.calls.back(), "interstitial1");
    EXPECT_EQ(ads.calls.front(), "hide_banners");
    // Four calls above plus 2 * 10000 in the loop make 20004.
    EXPECT_EQ(ads.callCount, 20004u);
}

// A time scale of 0 pauses the world, and the change to paused flushes the store once; setting 0
// again is no change.
TEST(Services, PausingFlushesTheStore) {
    struct CountingStore final : MemoryStore {
        int flushes = 0;
        void flush() override { ++flushes; }
    } store;
    LocalAdService ads;
    LocalAppServices app;
    RecordingUrlOpener urls;
    World world({&store, &ads, &app, &urls, nullptr});
    world.setTimeScale(0);
    EXPECT_EQ(store.flushes, 1);
    world.setTimeScale(0);
    EXPECT_EQ(store.flushes, 1) << "already paused";
}
