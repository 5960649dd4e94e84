#include "PackagePart.h"

#include <set>

std::string packagePart(const std::string& fileName, const std::string& source) {
    // The names scenes/SplashActivity.cpp and scenes/HelloWorld*.cpp ask for, as packaged
    // (tests/assets checks the two agree).
    static const std::set<std::string> first = {
        "splash_brivolo_landscape.png",
        "play_portrait.png",
        "Main-Screen.png",
        "mainbg2_ipad.png",
        "start_ipad.png",
        "set_3.png",
        "set_4.png",
        "set_5.png",
        "album_button.png",
        "MainScreen Sound.ogg",
        "other button.ogg",
    };
    if (source == "app_icon") return "page";
    return first.count(fileName) ? "first" : "rest";
}
