#pragma once
// The game's one channel to the platform side: advertisements, the promotion pop-up and
// "more" button, the share sheet, the back key, and the view rescale requests it sends us.
// A platform method that cannot be found is skipped silently.
#include <string>

class demoClass {
  public:
    // true: "mainScreenTrue" (home), false: "mainScreenFalse" (every other scene).
    static void AISPromotion_ShowHomeScreenPopup(bool onHome);
    static void AISPromotion_ShowMoreButton();
    static void AISPromotion_HideMoreButton();
    // The back key of the splash and home scenes: the platform side decides what follows.
    static void getInstance();
    static void ShowFullScreenAd();
    // Hands "Image_Save.png" of the writable folder to the share sheet.
    static void Open_Share_Sheet();
    // Hands that file of the writable folder (a name the game made, such as "album/...") to
    // the share sheet.
    static void Open_Share_Sheet(const std::string& writableName);

    // Rescale request from the platform side: text is the percentage of the screen height
    // the game view may use. Text without a number, or outside 1 to 100, is refused.
    static void ScaleMyView(const std::string& text);
    // Animates the running scene to the vertical scale that ScalePixels gives.
    static void ScaleMyView_Global();
};
