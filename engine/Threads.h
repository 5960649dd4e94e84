#pragma once
// Whether the engine may start threads: a browser build without thread support has none (and
// starting one there would abort, not fail).
namespace eng {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace eng
