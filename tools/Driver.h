#pragma once
// The in-process automation driver: one run of the game, played by script commands at a fixed
// 1/60 s per frame, with the state dump of the headless mode.
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class DesktopPlatform;
class GameApp;
class RunFolder;

struct DriverOptions {
    std::string resourcesDir;  // "" = the build's resources folder
    // "" = a fresh folder of this run's own, removed with the driver: a script, a replay or
    // the monkey never touches the player's settings and photos unless asked to.
    std::string writableDir;
    bool echo = false;  // print debug lines and platform calls to the console
    // Decode the package's pictures on a worker thread ahead of need, as a window does. The
    // run plays the same either way.
    bool prefetchPictures = false;
};

class Driver {
  public:
    // A new run in this process: resets the director and the globals, opens the settings store
    // of the writable folder and launches the game (the splash is running afterwards). The
    // engine has one director, so only one driver may exist at a time. Without a writable
    // folder it makes a fresh one and says so on standard error before anything else.
    // Throws std::runtime_error when that folder cannot be made or the headless video cannot
    // start. A writable folder that cannot be used leaves the settings in memory (see
    // Director::useWritableDir).
    explicit Driver(DriverOptions options);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Runs one script command. A malformed line (or a dump or shot that cannot be written)
    // gives false and the reason in error; blank and '#' lines do nothing.
    bool runLine(const std::string& line, std::string* error = nullptr);
    // The same, but a stop signal does not cut the line's frames short: the line plays to its
    // end. For a caller whose lines are short and must take effect whole, as the monkey's
    // record holds them.
    bool runWholeLine(const std::string& line, std::string* error = nullptr);
    // Runs a whole script line by line (a byte-order mark before the first is skipped); at the
    // first bad line, a line longer than kMaxScriptLineBytes (read no further), a read error or
    // a stop signal it stops, returns false and sets error to "line N: reason". Everything
    // before that line has taken effect; a line that a stop cut short does not run.
    bool runScript(std::istream& in, std::string* error);

    // The state JSON of the headless mode.
    nlohmann::json state() const;
    // Frames run so far in this run.
    unsigned long long frame() const;

    DesktopPlatform& platform();
    GameApp& app();

  private:
    void runFrames(long long count);
    // Declared first, so it goes last: the game has let go of the folder by then.
    std::unique_ptr<RunFolder> runFolder_;
    DriverOptions options_;
    bool wholeLine_ = false;  // runWholeLine is running
    std::unique_ptr<DesktopPlatform> platform_;
    std::unique_ptr<GameApp> app_;
};
