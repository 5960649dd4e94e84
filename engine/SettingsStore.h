#pragma once
// The persistent key-value settings store: typed keys, flushed to a JSON file in the writable
// folder through a temporary file and a rename, so a crash never leaves a broken store.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace eng {

class SettingsStore {
public:
    using Value = std::variant<bool, int, float, double, std::string>;

    // Loads path if it exists; a broken or foreign file is ignored with a log line.
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setDouble(const std::string& key, double v);
    void setString(const std::string& key, const std::string& v);
    // A missing key or one of another type gives the fallback.
    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    double getDouble(const std::string& key, double fallback = 0.0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }

    // Writes the store to its file. False (with a log line) when the file could not be written;
    // the values in memory stay.
    bool flush();
    // Store writes (set calls) since the store was opened.
    int writes() const { return writes_; }
    const std::map<std::string, Value>& values() const { return values_; }

private:
    std::string path_;
    std::map<std::string, Value> values_;
    int writes_ = 0;
};

}  // namespace eng
