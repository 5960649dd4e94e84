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

    // Loads path if it exists. A file of any other content (broken, foreign, of wrong types,
    // not a regular file, larger than kMaxFileBytes) is ignored with a log line: the store
    // starts empty and the next flush replaces the file.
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

    // Writes the store to its file. False (with a log line) when the file could not be written,
    // and (quietly) for a store in memory; the values in memory stay. A file that already holds
    // exactly what would be written is left as it is.
    bool flush();
    // Runs after every flush that wrote the file (a web page then saves its storage, which
    // outlives the page only once saved). Kept when the store is opened again.
    void setAfterFlush(std::function<void()> hook) { afterFlush_ = std::move(hook); }
    // Store writes (set calls) since the store was opened.
    int writes() const { return writes_; }
    const std::map<std::string, Value>& values() const { return values_; }

  private:
    bool set(const std::string& key, Value v);
    std::string path_;
    bool inMemory_ = false;
    std::map<std::string, Value> values_;
    std::string onDisk_;  // what the file held when last read or written; empty when unknown
    int writes_ = 0;
    std::function<void()> afterFlush_;
};

}  // namespace eng
