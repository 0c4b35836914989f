#pragma once
// A cheap clock for timing short phases (a physics step, one query) in
// benchmarks: the processor's counter where there is one, a few nanoseconds a
// read against some 30 for steady_clock, so the timing disturbs less what it
// measures. Elsewhere it is steady_clock.
#include <chrono>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace sb::tick_clock {

inline uint64_t now() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#elif defined(__aarch64__)
    uint64_t v;
    asm volatile("mrs %0, cntvct_el0" : "=r"(v));
    return v;
#else
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

// Seconds per tick; on x86 measured once against steady_clock over 20 ms.
inline double secondsPerTick() {
    static const double s = [] {
#if defined(__x86_64__) || defined(__i386__)
        using C = std::chrono::steady_clock;
        const auto t0 = C::now();
        const uint64_t k0 = now();
        while (C::now() - t0 < std::chrono::milliseconds(20)) {
        }
        const uint64_t k1 = now();
        return std::chrono::duration<double>(C::now() - t0).count() / static_cast<double>(k1 - k0);
#elif defined(__aarch64__)
        uint64_t f;
        asm volatile("mrs %0, cntfrq_el0" : "=r"(f));
        return 1.0 / static_cast<double>(f);
#else
        return std::chrono::duration<double>(std::chrono::steady_clock::duration(1)).count();
#endif
    }();
    return s;
}

inline double secondsBetween(uint64_t a, uint64_t b) { return static_cast<double>(b - a) * secondsPerTick(); }

}  // namespace sb::tick_clock
