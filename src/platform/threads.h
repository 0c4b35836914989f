#pragma once
// Whether this build can start threads. The web build has one thread (a page
// needs special headers from its host to get more), so work that the desktop
// hands to a thread runs in place there.
namespace sb {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif
}  // namespace sb
