/*
 * Sorts one package file into its download part by a chain of tests in which the first match wins.
 * The template is tested for the page's icons, then exact names, then name endings and beginnings,
 * and last a lookup by template. The order matters because names overlap: play_portrait.png must
 * be caught as "first" before the play_ rule would send it to "salon". Whatever matches nothing,
 * such as share_copied.png, becomes "rest", so there is always an answer.
 */
#include "PackagePart.h"

#include <map>
#include <set>

namespace {

bool startsWith(const std::string& text, const std::string& start) {
    // A text shorter than the start is simply compared whole and comes out unequal, so no length
    // check is needed here.
    return text.compare(0, start.size(), start) == 0;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size test must come first: the sizes are unsigned, so an 8-character name against the 14
    // of "_bath_ipad.png" would wrap to a huge position and compare would throw.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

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
        "continue_card.png",
        "MainScreen Sound.ogg",
        "other button.ogg",
    };
    if (source == "app_icon") return "page";
    // Only the exact name counts, with capitals and spaces, as in "MainScreen Sound.ogg".
    if (first.count(fileName)) return "first";
    // The rest by the scene that shows or plays it first, from its template; the bath's shower
    // water shows only once the shower runs, so it comes after the rest of the bath.
    static const std::map<std::string, std::string> bySource = {
        {"selection_stage", "selection"},
        {"character_card", "selection"},
        {"bath_face", "bath"},
        {"bath_body", "bath"},
        {"bath_hair", "bath"},
        {"bath_room", "bath"},
        {"face_mask", "bath"},
        {"foam", "bath"},
        {"foam_hand", "bath"},
        {"towel", "bath"},
        {"tissue", "bath"},
        {"nose_drop", "bath"},
        {"valve", "bath"},
        {"bubble", "bath"},
        {"shampoo_bottle", "bath"},
        {"shampoo_drop", "bath"},
        {"eraser_brush", "bath"},
        {"click", "bath"},
        {"voice_meow", "bath"},
        {"voice_blow", "bath"},
        {"shower_water", "bath-later"},
        {"salon_face", "salon"},
        {"salon_body", "salon"},
        {"salon_room", "salon"},
        {"strand_blow", "salon"},
        {"strand_straight", "salon"},
        {"strand_curly", "salon"},
        {"strand_stub", "salon"},
        {"swatch", "salon"},
        {"tool_badge", "salon"},
        {"head_outline", "salon"},
        {"touch_dot", "salon"},
        {"star", "salon"},
        {"dryer", "salon"},
        {"scissors", "salon"},
        {"spray", "salon"},
        {"curler", "salon"},
        {"voice_warble", "salon"},
        {"dress", "dressup"},
        {"dress_thumb", "dressup"},
        {"sunglasses", "dressup"},
        {"sunglasses_thumb", "dressup"},
        {"hat", "dressup"},
        {"hat_thumb", "dressup"},
        {"background", "dressup"},
        {"background_thumb", "dressup"},
        {"boutique", "dressup"},
        {"slot_backdrop", "dressup"},
        {"item_panel", "dressup"},
        {"base", "dressup"},
        {"bare_icon", "dressup"},
        {"standing_character", "dressup"},
        {"camera_button", "dressup"},
        {"flash", "dressup"},
        {"hat_control_bar", "dressup"},
        {"toy", "dressup"},
        {"shoes", "dressup"},
        {"nothing", "dressup"},
        {"sparkle", "dressup"},
        {"shutter", "dressup"},
        {"sad_notes", "dressup"},
        {"album_background", "album"},
        {"album_frame", "album"},
        {"album_empty", "album"},
    };
    // The buttons share one template: their names tell the scene.
    if (fileName == "Home.png") return "selection";
    // This stands before the dressup_ rule because dressup_bath_ipad.png, the bath's button to the
    // dress-up, fits both and belongs to the bath.
    if (fileName == "Shower.ogg" || endsWith(fileName, "_bath_ipad.png")) return "bath";
    if (startsWith(fileName, "play_")) return "salon";
    // The dress-up's sparkle is first heard as a salon tool's sound.
    if (fileName == "DressUpBtn.ogg") return "salon";
    if (startsWith(fileName, "dressup_")) return "dressup";
    auto part = bySource.find(source);
    // The template "button" has no entry in the map, so a button whose name fits none of the rules
    // above ends up in "rest".
    return part != bySource.end() ? part->second : "rest";
}
