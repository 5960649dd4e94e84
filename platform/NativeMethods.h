#pragma once
// The game's native methods that the platform side calls (the JNI exports on a phone).
#include <string>

void NativeMethods_ScaleMyView(const std::string& text);
void NativeMethods_isAdColonyAdAvailable();
void NativeMethods_AdColonyVideoShown();
void NativeMethods_saveShareCallback();

// Calls the native method by its name ("ScaleMyView" takes arg); false for an unknown name.
bool callNativeMethod(const std::string& name, const std::string& arg);
