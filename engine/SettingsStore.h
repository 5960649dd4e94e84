#pragma once
// The persistent key-value settings store: typed keys, flushed to a JSON file in the writable
// folder through a temporary file and a rename, so a crash never leaves a broken store.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace eng {

class SettingsStore {
  public:
    using Value = std::variant<bool, int, float, double, std::string>;

    // Loads path if it exists. Opening never changes the file, and what the store cannot read
    // is kept, except an entry of a store of ours:
    // - in a store of ours, an entry that cannot be read is dropped, with a line naming it;
    // - a file that is no store of ours (broken, foreign, another version, larger than
    //   kMaxFileBytes, not a regular file) gives an empty store, and the first flush renames it
    //   aside ("settings.json.unreadable-20261225-014500") before it writes a new store; when
    //   it cannot be moved, nothing is written and the store stays in memory;
    // - a file that cannot be read (no permission), and a link that does not lead to a file
    //   inside the store's folder, are left alone: the store stays in memory.
    // A link into the folder is read and written through: its target is replaced, the link
    // stays. Each case is one log line.
    void open(const std::string& path);
    // A store without a file (no usable writable folder): values live until the process ends.
    void openInMemory();
    const std::string& path() const { return path_; }
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Every value set is one that the file can hold and give back as it was: an infinite or
    // NaN number is refused (false, a log line, the store unchanged). Keys and strings that are
    // not UTF-8 have their bad bytes replaced (U+FFFD).
    bool setBool(const std::string& key, bool v);
    bool setInt(const std::string& key, int v);
    bool setFloat(const std::string& key, float v);
    bool setDouble(const std::string& key, double v);
    bool setString(const std::string& key, const std::string& v);
    // A missing key or one of another type gives the fallback.
    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    double getDouble(const std::string& key, double fallback = 0.0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }

    // Writes the store to its file. False when the file could not be written, and (quietly) for
    // a store in memory; the values in memory stay. A failure is logged once: the same error
    // again stays quiet until a flush has worked. A file that already holds exactly what would
    // be written is left as it is.
    bool flush();
    // Runs after every flush that wrote the file (a web page then saves its storage, which
    // outlives the page only once saved). Kept when the store is opened again.
    void setAfterFlush(std::function<void()> hook) { afterFlush_ = std::move(hook); }
    // Store writes (set calls) since the store was opened.
    int writes() const { return writes_; }
    const std::map<std::string, Value>& values() const { return values_; }

  private:
    bool set(const std::string& key, Value v);
    // Points target_ where a link at path_ leads when that is inside the store's folder. False
    // (with the line) for any other link.
    bool resolveLink();
    void load(const std::string& text);
    // A file that is no store of ours: empty, and moved aside before the first write.
    void refuse(const std::string& reason);
    // A file that must not be touched: nothing is written, with one line saying why.
    void keepInMemory(const char* what, const std::string& detail);
    bool setRefusedFileAside();
    std::string path_;
    std::string target_;     // the file written: path_, or where the link at path_ leads
    bool inMemory_ = false;  // no file is read or written
    bool setAside_ = false;  // what is at target_ is moved aside before the first write
    int quietErrno_ = 0;     // the flush error already said
    std::map<std::string, Value> values_;
    std::string onDisk_;  // what the file held when last read or written; empty when unknown
    int writes_ = 0;
    std::function<void()> afterFlush_;
};

}  // namespace eng
