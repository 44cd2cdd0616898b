#pragma once
// The software GL driver leaves a few blocks at exit from code without frame pointers that it
// unloads before the leak check runs, so no suppression can name them. Tests that open a GL
// context call this first: their process then runs without the leak check (the sanitizers'
// other checks stay on). Does nothing in other builds.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::test {

inline void IgnoreGlDriverLeaks() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
}

}  // namespace engine::test
