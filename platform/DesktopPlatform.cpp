/*
 * Answers the game's platform calls from one table of methods. install registers a handler for
 * each row, and the handlers all end in record, which cleans the arguments, keeps and prints the
 * call and then runs the share sheet or back key callback. fail removes a method and remembers its
 * name, so that a later install leaves it out as well. The handlers hold this object's address, so
 * it must outlive their use by the registry.
 */
#include "platform/DesktopPlatform.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/NativeRegistry.h"
#include "engine/Utf8.h"
#include "platform/PlatformMethods.h"

namespace pm = platform_method;

namespace {

struct MethodEntry {
    const char* cls;
    const char* name;
    const char* signature;
};

// The game's look-up goes by class, name and signature together, so a row must match all three.
// hasMethod and fail go by name alone, so keep names unique across the classes.
const MethodEntry kMethods[] = {
    {pm::kMainActivity, "mainScreenTrue", pm::kReturnsActivity},
    {pm::kMainActivity, "mainScreenFalse", pm::kReturnsActivity},
    {pm::kMainActivity, "showMore", pm::kReturnsActivity},
    {pm::kMainActivity, "hideMore", pm::kReturnsActivity},
    {pm::kMainActivity, "getInstance", pm::kReturnsActivity},
    {pm::kEngineActivity, "showInterstitialAd", pm::kNoArguments},
    {pm::kNativeBridge, "SaveImageAndroidJNI", pm::kTakesText},
    {pm::kAnalytics, "setTrackerWithTrackingId", pm::kTakesText},
    {pm::kAnalytics, "sendScreen", pm::kTakesText},
};

}  // namespace

DesktopPlatform::DesktopPlatform(eng::NativeRegistry& registry, bool echo)
    : registry_(registry), echo_(echo) {}

void DesktopPlatform::install() {
    for (const MethodEntry& entry : kMethods) {
        std::string name = entry.name;
        if (failed_.count(name)) continue;
        registry_.registerMethod(
            entry.cls, name, entry.signature,
            [this, name](const std::vector<std::string>& args) { record(name, args); });
    }
}

bool DesktopPlatform::hasMethod(const std::string& name) {
    for (const MethodEntry& entry : kMethods)
        if (name == entry.name) return true;
    return false;
}

void DesktopPlatform::fail(const std::string& method) {
    failed_.insert(method);
    registry_.removeMethod(method);
}

void DesktopPlatform::record(const std::string& method, const std::vector<std::string>& rawArgs) {
    // The arguments go into the state dump, which is JSON: bad bytes are replaced here.
    std::vector<std::string> args;
    for (const std::string& arg : rawArgs) args.push_back(eng::validUtf8(arg));
    if (keepCalls_) calls_.push_back({method, args});
    const bool share = method == "SaveImageAndroidJNI" && !args.empty();
    // No separator is added: "/data/" and "Image_Save.png" give "/data/Image_Save.png", so the
    // folder has to end in a slash.
    const std::string sharePath =
        share ? eng::Director::instance().fileUtils().writablePath() + args[0] : std::string();
    if (echo_) {
        std::string joined;
        for (const std::string& arg : args) {
            if (!joined.empty()) joined += ", ";
            joined += arg;
        }
        std::fprintf(stderr, "[platform] %s(%s)\n", method.c_str(), joined.c_str());
        // The desktop's share sheet: it names the picture; nothing is uploaded anywhere.
        if (share) std::fprintf(stderr, "[platform] share sheet: %s\n", sharePath.c_str());
        std::fflush(stderr);
    }
    // The callbacks come last, so the call is already kept and printed if one of them leads to
    // further calls.
    if (share && shareSheet_) shareSheet_(sharePath);
    if (method == "getInstance" && backKeyAnswer_) backKeyAnswer_();
}
