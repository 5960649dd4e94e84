#pragma once
// The platform side of the desktop build: it registers the static methods the game calls
// (pop-up, "more" button, interstitial, share sheet, back key, analytics), prints every call
// with a tag and, for a script run's state dump, records it. It sends nothing anywhere.
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace eng {
class NativeRegistry;
}

struct PlatformCall {
    std::string method;
    std::vector<std::string> args;
};

class DesktopPlatform {
  public:
    DesktopPlatform(eng::NativeRegistry& registry, bool echo);
    // Registers every platform method (again, after fail()).
    void install();
    // From now on the method is missing: the game's look-up of it fails.
    void fail(const std::string& method);
    // Every call the game made that found its method, in order, while calls are kept.
    const std::vector<PlatformCall>& calls() const { return calls_; }
    // Off: calls are printed but not kept (windowed play, whose memory must stay flat).
    void setKeepCalls(bool on) { keepCalls_ = on; }
    // Whether name is one of the platform methods this side registers.
    static bool hasMethod(const std::string& name);
    // Where the share sheet hands the saved picture (its full path); unset, the sheet only
    // names it. A web page offers it as a download.
    void setShareSheet(std::function<void(const std::string& path)> sheet) {
        shareSheet_ = std::move(sheet);
    }
    // What getInstance, the back key of the splash and home screens, does once recorded:
    // nothing on the desktop (the game is all there is); a web page goes back to the page
    // before it.
    void setBackKeyAnswer(std::function<void()> answer) { backKeyAnswer_ = std::move(answer); }

  private:
    void record(const std::string& method, const std::vector<std::string>& args);
    eng::NativeRegistry& registry_;
    bool echo_;
    bool keepCalls_ = true;
    std::set<std::string> failed_;
    std::vector<PlatformCall> calls_;
    std::function<void(const std::string& path)> shareSheet_;
    std::function<void()> backKeyAnswer_;
};
