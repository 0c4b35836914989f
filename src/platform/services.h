#pragma once
// Stand-ins for the platform services the game calls: the ad service, the
// app-services dependency check, opening an outside address and quitting.
// Each local implementation records its calls so tests can read them back.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sb {

// Advert operations; no result is read back and no call waits.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void showInterstitial1() = 0;        // ad network 1
    virtual void showInterstitial2() = 0;        // ad network 2
    virtual void showBannerTopLeft() = 0;        // network 1
    virtual void showRectBannerBottomLeft() = 0; // network 1
    virtual void showRectBannerBottomRight() = 0;// network 1
    virtual void hideAllBanners() = 0;           // network 1
};

// Records every call and keeps what a screen would show, never touching the
// network. Call names: "interstitial1", "interstitial2", "banner_top_left",
// "rect_bottom_left", "rect_bottom_right", "hide_banners".
class LocalAdService final : public AdService {
public:
    void showInterstitial1() override { record("interstitial1"); interstitial = 1; }
    void showInterstitial2() override { record("interstitial2"); interstitial = 2; }
    void showBannerTopLeft() override { record("banner_top_left"); bannerTopLeft = true; }
    void showRectBannerBottomLeft() override { record("rect_bottom_left"); rectBottomLeft = true; }
    void showRectBannerBottomRight() override { record("rect_bottom_right"); rectBottomRight = true; }
    void hideAllBanners() override {
        record("hide_banners");
        bannerTopLeft = rectBottomLeft = rectBottomRight = false;
    }
    void dismissInterstitial() { interstitial = 0; }

    // The latest calls, oldest first, at most kRecentCalls of them, and how
    // many there were in all: a long run keeps a bounded record.
    static constexpr std::size_t kRecentCalls = 64;
    std::vector<std::string> calls;
    uint64_t callCount = 0;
    bool bannerTopLeft = false, rectBottomLeft = false, rectBottomRight = false;
    int interstitial = 0;  // network of the interstitial on screen, 0 none

private:
    void record(const char* c) {
        if (calls.size() == kRecentCalls) calls.erase(calls.begin());
        calls.emplace_back(c);
        ++callCount;
    }
};

// The app-services SDK's dependency check. The completion may run on a worker
// thread; handlers must only hand over what they need under their own lock.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableUpdating, UnknownError };
const char* dependencyStatusName(DependencyStatus s);

struct AppHandle {
    std::string name;  // "[DEFAULT]" once the check succeeded
};

class AppServices {
public:
    virtual ~AppServices() = default;
    virtual void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual AppHandle defaultInstance() { return AppHandle{"[DEFAULT]"}; }
};

// Completes each check on its own worker thread with a configured status.
class LocalAppServices final : public AppServices {
public:
    explicit LocalAppServices(DependencyStatus result = DependencyStatus::Available) : result_(result) {}
    ~LocalAppServices() override { join(); }
    void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void join();  // waits for every pending completion
    int checks() const { std::lock_guard l(m_); return checks_; }

private:
    DependencyStatus result_;
    mutable std::mutex m_;
    std::vector<std::thread> workers_;
    int checks_ = 0;
};

// Opens outside addresses. Only http and https addresses are opened, by
// starting the desktop's opener directly (never through a shell).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns false (and opens nothing) for an address that is not http(s).
    virtual bool open(const std::string& url) = 0;
};
bool isWebAddress(const std::string& url);

class SystemUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override {
        if (!isWebAddress(url)) return false;
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace sb
