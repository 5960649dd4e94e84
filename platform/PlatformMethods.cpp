/*
 * Finds a registered method by class, name and signature and runs it on the spot, before returning
 * to the caller.
 */
#include "platform/PlatformMethods.h"

#include "engine/Director.h"

namespace platform_method {

bool call(const char* cls, const char* name, const char* signature,
          const std::vector<std::string>& args) {
    const eng::NativeRegistry::Method* method =
        eng::Director::instance().nativeRegistry().find(cls, name, signature);
    if (!method) return false;
    (*method)(args);
    return true;
}

}  // namespace platform_method
