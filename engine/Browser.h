#pragma once
// The page around the game when it runs in a web browser: the browser's frame callback, the
// storage that outlives the page, downloads. Outside a browser there is no page: the calls do
// nothing and say so.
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
// Hands bytes to the browser as a file download named name. False outside a browser.
bool offerDownload(const std::string& name, const std::string& bytes);
// Milliseconds since the page started (the console's time line); 0 outside a browser.
double pageMilliseconds();

}  // namespace browser
}  // namespace eng
