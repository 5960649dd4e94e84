#pragma once
// Whether the engine may start threads: a browser build without thread support has none (and
// starting one there would abort, not fail).
namespace eng {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// Lowers the calling thread's priority, for work done ahead of need: on a machine of few cores
// the frame loop and the GL driver's threads go first, and it takes the time they leave.
void runBehindTheFrames();

}  // namespace eng
