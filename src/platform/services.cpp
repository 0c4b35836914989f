#include "platform/services.h"
#include "platform/threads.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace sb {

const char* dependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnknownError: return "UnknownError";
    }
    return "UnknownError";
}

void LocalAppServices::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (!kHaveThreads) {  // completes in place
        { std::lock_guard l(m_); ++checks_; }
        if (done) done(result_);
        return;
    }
    std::lock_guard l(m_);
    ++checks_;
    workers_.emplace_back([done = std::move(done), r = result_] { if (done) done(r); });
}

void LocalAppServices::join() {
    std::vector<std::thread> ws;
    {
        std::lock_guard l(m_);
        ws.swap(workers_);
    }
    for (auto& t : ws)
        if (t.joinable()) t.join();
}

bool isWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme || url.size() > 2048) return false;
    // No control characters or spaces: the address goes to another program.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool SystemUrlOpener::open(const std::string& url) {
    if (!isWebAddress(url)) return false;
#ifdef __EMSCRIPTEN__
    return false;  // a web build starts no programs; its page opens addresses itself
#else
    // Started directly with the address as one argument: no shell sees it.
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "stompball: could not start xdg-open for %s\n", url.c_str());
        return false;
    }
    // Reap it in the background so no zombie process is left behind.
    std::thread([pid] { int st; waitpid(pid, &st, 0); }).detach();
    return true;
#endif
}

}  // namespace sb
