// The pictures of the splash, home and the character selection, for decoding them ahead.
#include "makeover/CharacterTable.h"
#include "scenes/HelloWorld.h"
#include "scenes/LevelScreen.h"
#include "scenes/SplashActivity.h"

std::vector<std::string> SplashActivity::Pictures() {
    return {"splash_brivolo_landscape.png", "play_portrait.png"};
}

std::vector<std::string> HelloWorld::Pictures() {
    // Both sound icons: the stored switch decides which one the panel shows.
    return {"Main-Screen.png", "mainbg2_ipad.png", "start_ipad.png",   "set_5.png",
            "set_4.png",       "set_3.png",        "album_button.png", "continue_card.png"};
}

std::vector<std::string> LevelScreen::Pictures() {
    std::vector<std::string> names{"Background-2.png", "Home.png"};
    for (const CharacterDef& character : characterTable()) names.push_back(character.card.picture);
    return names;
}
