/*
 * Receives the platform side's calls, either directly or by name through callNativeMethod. The two
 * advertisement calls show a message and switch one stored flag on and off, while the view rescale
 * goes on to demoClass.
 */
#include "platform/NativeMethods.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/demoClass.h"

void NativeMethods_ScaleMyView(const std::string& text) {
    demoClass::ScaleMyView(text);
}

void NativeMethods_isAdColonyAdAvailable() {
    eng::Director& director = eng::Director::instance();
    director.showMessageBox("AdColony ad Available", "AdColony ad Available");
    director.settings().setBool("isAdColonyAdAvailable", true);
    // Flushed at once, so the flag does not wait for some later write of the settings.
    director.settings().flush();
}

void NativeMethods_AdColonyVideoShown() {
    eng::Director& director = eng::Director::instance();
    director.showMessageBox("AdColony Video Compelte", "AdColony Video Compelte");
    director.settings().setBool("isAdColonyAdAvailable", false);
    director.settings().flush();
}

void NativeMethods_saveShareCallback() {
    eng::log("Sharing Done");
}

// Names are compared exactly, including case, and arg is ignored by every method but ScaleMyView.
bool callNativeMethod(const std::string& name, const std::string& arg) {
    if (name == "ScaleMyView") {
        NativeMethods_ScaleMyView(arg);
    } else if (name == "isAdColonyAdAvailable") {
        NativeMethods_isAdColonyAdAvailable();
    } else if (name == "AdColonyVideoShown") {
        NativeMethods_AdColonyVideoShown();
    } else if (name == "saveShareCallback") {
        NativeMethods_saveShareCallback();
    } else {
        return false;
    }
    return true;
}
