#pragma once
// The page around the game when it runs in a web browser: the browser's frame callback, the
// storage that outlives the page, downloads, what the page's address asks for, and what the
// page hears from the game (its first frame, no sound, leaving the page). Outside a browser
// there is no page: the calls do nothing and say so.
#include <functional>
#include <string>

namespace eng {
namespace browser {

// True in the web build.
bool inBrowser();
// Calls frame from the browser's frame callback, once per displayed frame, until it returns
// false. Returns at once: the page keeps the program running. False outside a browser.
bool runFrames(std::function<bool()> frame);
// Saves the persistent folder of the page (IndexedDB) in the background; a save asked for
// while one runs follows it. Errors go to the console.
void persistStorage();
// Saves like persistStorage and then tells answered, from the page's own loop, whether that save
// (one begun after this call, so holding every file written before it) reached the browser's
// storage: false when the browser refused it (no room, no storage for the page). Outside a
// browser the files are already where they stay: answered(true) before this returns.
void persistStorageThen(std::function<void(bool stored)> answered);
// Asks the browser once per page to keep its storage when space runs short
// (navigator.storage.persist()); answered hears what it said ("granted", "not granted", or why
// it could not ask). Nothing is asked outside a browser or a second time.
void askToKeepStorage(std::function<void(const std::string& answer)> answered);
// Hands bytes to the browser as a file download named name. False outside a browser.
bool offerDownload(const std::string& name, const std::string& bytes);
// Hands a PNG picture to the phone's share sheet where the browser shares files (Web Share),
// and otherwise, or when the sheet fails, offers it as a download; the page's debug lines say
// which. False outside a browser or when neither could be offered.
bool offerPicture(const std::string& name, const std::string& bytes);
// Milliseconds since the page started (the console's time line); 0 outside a browser.
double pageMilliseconds();
// Says an ordinary fact on the page's console as information, not as a warning as the
// program's standard error is; outside a browser, on standard error.
void tellConsole(const std::string& text);
// True when the page's address carries the switch name (index.html?debug&...); false
// outside a browser.
bool pageAsks(const std::string& name);
// True while the page is hidden (another tab, a minimised window, a locked screen).
bool pageHidden();
// Asks for a canvas that keeps its pixels from one frame to the next (WebGL's preserved
// drawing buffer): then a frame needs to draw only what changed. Takes effect for the GL
// context made after it.
void askCanvasToKeepPixels();
// True when the current GL context is a canvas that keeps its pixels; false outside a browser.
bool canvasKeepsPixels();

// What the page hears from the game, as events on its window: the first frame is drawn
// ("fangcoifshown": the loading screen gives way), the game plays without sound
// ("fangcoifnosound"), the back key leaves the game ("fangcoifleave": the browser goes
// back to the page before it), the program could not start ("fangcoifstopped": the page
// shows why, from the program's last line on the console).
void tellPageGameShown();
void tellPageNoSound();
void tellPageLeave();
void tellPageStopped();

}  // namespace browser
}  // namespace eng
