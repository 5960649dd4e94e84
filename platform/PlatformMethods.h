#pragma once
// Where the platform side's static methods live (class names and signatures in the JNI form
// a phone uses), and the one way the game calls them.
#include <string>
#include <vector>

namespace platform_method {

// The activity that shows the promotion pop-up, the "more" button and handles the back key.
constexpr const char* kMainActivity = "org/fangcoif/game/AppActivity";
// The engine's activity: the full-screen advertisement.
constexpr const char* kEngineActivity = "org/fangcoif/game/EngineActivity";
// Declares the game's native methods and holds the share sheet.
constexpr const char* kNativeBridge = "org/fangcoif/game/NativeBridge";
// The analytics tracker.
constexpr const char* kAnalytics = "org/fangcoif/game/Analytics";

// Main-activity methods take nothing and hand back the activity, which the game ignores.
constexpr const char* kReturnsActivity = "()Ljava/lang/Object;";
constexpr const char* kNoArguments = "()V";
constexpr const char* kTakesText = "(Ljava/lang/String;)V";

// Looks the static method up and calls it; false (and nothing called) when it is missing.
bool call(const char* cls, const char* name, const char* signature,
          const std::vector<std::string>& args = {});

}  // namespace platform_method
