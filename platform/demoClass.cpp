#include "platform/demoClass.h"

#include <cerrno>
#include <cstdlib>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/PlatformMethods.h"
#include "platform/ProcessGlobals.h"

namespace pm = platform_method;

void demoClass::AISPromotion_ShowHomeScreenPopup(bool onHome) {
    pm::call(pm::kMainActivity, onHome ? "mainScreenTrue" : "mainScreenFalse",
             pm::kReturnsActivity);
}

void demoClass::AISPromotion_ShowMoreButton() {
    pm::call(pm::kMainActivity, "showMore", pm::kReturnsActivity);
}

void demoClass::AISPromotion_HideMoreButton() {
    pm::call(pm::kMainActivity, "hideMore", pm::kReturnsActivity);
}

void demoClass::getInstance() {
    eng::log("Open Web View......");
    pm::call(pm::kMainActivity, "getInstance", pm::kReturnsActivity);
    eng::log("Back Key Click");
}

void demoClass::ShowFullScreenAd() {
    pm::call(pm::kEngineActivity, "showInterstitialAd", pm::kNoArguments);
}

void demoClass::Open_Share_Sheet() {
    Open_Share_Sheet("Image_Save.png");
}

void demoClass::Open_Share_Sheet(const std::string& writableName) {
    pm::call(pm::kNativeBridge, "SaveImageAndroidJNI", pm::kTakesText, {writableName});
}

void demoClass::ScaleMyView(const std::string& text) {
    // Read like the C library does: leading blanks and a sign, up to the first non-digit.
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(begin, &end, 10);
    // A view of 0 % (text without a number) or more than the screen would hide or break
    // the game, so such requests leave everything as it is.
    if (end == begin || errno == ERANGE || n < 1 || n > 100) {
        eng::log("ScaleMyView refused: \"%s\" is not a percentage from 1 to 100", begin);
        return;
    }
    ScalePixels = static_cast<float>(n - 1);
    ScaleMyView_Global();
    eng::log("%d View Scale", static_cast<int>(n));
}

void demoClass::ScaleMyView_Global() {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = director.runningScene();
    if (!scene) return;
    eng::SettingsStore& settings = director.settings();

    float r = ScalePixels / 100.0f;
    float f;
    if (settings.getBool("Ad_Gravity_Bottom")) {
        scene->setAnchor({0.5f, 1.0f});
        f = static_cast<float>(static_cast<double>(r) + 0.01);
    } else {
        eng::log("Scale :e %f", ScalePixels);
        // Banner at the top: scale about the bottom edge so the top strip is freed.
        scene->setAnchor({0.5f, 0.0f});
        f = static_cast<float>(-static_cast<double>(r) - 0.01);
        if (f < 0.0f) f = -f;
    }
    eng::log("Scale : %f", f);

    if (f == scene->scaleY()) return;
    scene->runAction(eng::scaleTo(0.5f, 1.0f, f));
    settings.setFloat("Scale_Ratio", f);
    settings.flush();
    eng::log("Scale : %f", settings.getFloat("Scale_Ratio"));
}
