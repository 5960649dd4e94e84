#include "SettingsStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "AtomicFile.h"
#include "Decimal.h"
#include "Log.h"
#include "RegularFile.h"
#include "SetAside.h"
#include "Utf8.h"

namespace eng {

namespace {

constexpr const char* kFormat = "fangcoif-settings";
constexpr int kVersion = 1;
// Doubles below this round to a finite float (FLT_MAX is written as 3.4028235e38, a little
// above it); from here on they would overflow.
constexpr double kFloatLimit = 0x1.ffffffp+127;

// The shortest decimal that reads back as the same float, so 0.9f is written "0.9".
nlohmann::json floatJson(float v) {
    return std::strtod(shortestDecimal(v).c_str(), nullptr);
}

bool fitsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= INT_MAX;
    const long long n = v.get<long long>();
    return n >= INT_MIN && n <= INT_MAX;
}

// Numbers must fit their type: a value that would wrap or overflow makes a bad entry.
bool parseValue(const nlohmann::json& entry, SettingsStore::Value& out) {
    if (!entry.is_object()) return false;
    const auto type = entry.find("type");
    const auto value = entry.find("value");
    if (type == entry.end() || value == entry.end() || !type->is_string()) return false;
    const std::string& t = type->get_ref<const std::string&>();
    const nlohmann::json& v = *value;
    if (t == "bool" && v.is_boolean()) {
        out = v.get<bool>();
    } else if (t == "int" && v.is_number_integer() && fitsInt(v)) {
        out = v.get<int>();
    } else if (t == "float" && v.is_number() && std::fabs(v.get<double>()) < kFloatLimit) {
        out = static_cast<float>(v.get<double>());
    } else if (t == "double" && v.is_number() && std::isfinite(v.get<double>())) {
        out = v.get<double>();
    } else if (t == "string" && v.is_string()) {
        out = v.get<std::string>();
    } else {
        return false;
    }
    return true;
}

nlohmann::json valueJson(const SettingsStore::Value& v) {
    nlohmann::json e;
    switch (v.index()) {
        case 0:
            e["type"] = "bool", e["value"] = std::get<bool>(v);
            break;
        case 1:
            e["type"] = "int", e["value"] = std::get<int>(v);
            break;
        case 2:
            e["type"] = "float", e["value"] = floatJson(std::get<float>(v));
            break;
        case 3:
            e["type"] = "double", e["value"] = std::get<double>(v);
            break;
        default:
            e["type"] = "string", e["value"] = std::get<std::string>(v);
            break;
    }
    return e;
}

// The document's head, checked member by member: a field of the wrong type is a foreign file.
bool isStoreDocument(const nlohmann::json& doc) {
    if (!doc.is_object()) return false;
    const auto format = doc.find("format");
    const auto version = doc.find("version");
    const auto values = doc.find("values");
    return format != doc.end() && format->is_string() && *format == kFormat &&
           version != doc.end() && version->is_number_integer() && *version == kVersion &&
           values != doc.end() && values->is_object();
}

bool refuseNumber(const std::string& key, double v) {
    warn("settings value %g for \"%s\" cannot be stored; the store keeps its old value", v,
         validUtf8(key).c_str());
    return false;
}

}  // namespace

void SettingsStore::open(const std::string& path) {
    path_ = path;
    target_ = path;
    inMemory_ = false;
    setAside_ = false;
    quietErrno_ = 0;
    values_.clear();
    writes_ = 0;
    onDisk_.clear();
    if (!resolveLink()) return;
    std::string text;
    const ReadResult read = readRegularFile(target_, kMaxFileBytes, &text);
    if (read == ReadResult::Missing) return;  // no store yet: a first run
    if (read == ReadResult::Failed) {
        // What cannot be read cannot be kept aside whole either: it is not touched.
        keepInMemory("cannot be read", std::strerror(errno));
        return;
    }
    if (read != ReadResult::Ok) {
        refuse(describe(read));
        return;
    }
    load(text);
}

bool SettingsStore::resolveLink() {
    struct stat st {};
    // Anything but a link is for the read to tell.
    if (::lstat(path_.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    char* resolved = ::realpath(path_.c_str(), nullptr);
    if (!resolved) {
        keepInMemory("is a link that cannot be followed", std::strerror(errno));
        return false;
    }
    const std::string target = resolved;
    std::free(resolved);
    // Both paths without links, so that the folder's path begins the path of all it holds.
    const size_t slash = path_.rfind('/');
    const std::string folderPath =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path_.substr(0, slash));
    char* folder = ::realpath(folderPath.c_str(), nullptr);
    std::string inside = folder ? folder : "";
    std::free(folder);
    if (!inside.empty() && inside.back() != '/') inside += '/';
    if (inside.empty() || target.size() <= inside.size() ||
        target.compare(0, inside.size(), inside) != 0) {
        keepInMemory("is a link out of the writable folder", "to " + target);
        return false;
    }
    target_ = target;
    return true;
}

void SettingsStore::load(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        refuse("broken");
        return;
    }
    if (!isStoreDocument(doc)) {
        refuse("not a settings store of this game");
        return;
    }
    std::map<std::string, Value> loaded;
    for (const auto& [key, entry] : doc["values"].items()) {
        Value v;
        if (parseValue(entry, v)) {
            loaded.emplace(key, std::move(v));
        } else {
            // The key is quoted as JSON: a line break in it cannot make a line of its own.
            warn("settings file %s: the entry %s cannot be read and is dropped", target_.c_str(),
                 nlohmann::json(key)
                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                     .c_str());
        }
    }
    values_ = std::move(loaded);
    onDisk_ = text;
}

void SettingsStore::refuse(const std::string& reason) {
    warn(
        "settings file %s is %s; starting empty, and the file is moved aside before a new store "
        "is written",
        target_.c_str(), reason.c_str());
    setAside_ = true;
}

void SettingsStore::keepInMemory(const char* what, const std::string& detail) {
    warn("settings file %s %s (%s); it is left as it is and settings are kept in memory",
         path_.c_str(), what, detail.c_str());
    inMemory_ = true;
}

bool SettingsStore::setRefusedFileAside() {
    std::string movedTo;
    if (setAside(target_, ".unreadable-" + fileStamp(std::time(nullptr)), &movedTo)) {
        warn("settings file %s was moved aside to %s; a new store takes its place", target_.c_str(),
             movedTo.c_str());
    } else if (errno != ENOENT) {  // gone since it was read: nothing to keep
        keepInMemory("cannot be moved aside", std::strerror(errno));
        return false;
    }
    setAside_ = false;
    return true;
}

void SettingsStore::openInMemory() {
    path_.clear();
    target_.clear();
    inMemory_ = true;
    setAside_ = false;
    quietErrno_ = 0;
    values_.clear();
    writes_ = 0;
    onDisk_.clear();
}

bool SettingsStore::set(const std::string& key, Value v) {
    values_[validUtf8(key)] = std::move(v);
    ++writes_;
    return true;
}

bool SettingsStore::setBool(const std::string& key, bool v) {
    return set(key, v);
}
bool SettingsStore::setInt(const std::string& key, int v) {
    return set(key, v);
}
bool SettingsStore::setFloat(const std::string& key, float v) {
    if (!std::isfinite(v)) return refuseNumber(key, v);
    return set(key, v);
}
bool SettingsStore::setDouble(const std::string& key, double v) {
    if (!std::isfinite(v)) return refuseNumber(key, v);
    return set(key, v);
}
bool SettingsStore::setString(const std::string& key, const std::string& v) {
    return set(key, validUtf8(v));
}

namespace {

template <typename T>
T typedGet(const std::map<std::string, SettingsStore::Value>& values, const std::string& key,
           T fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

}  // namespace

bool SettingsStore::getBool(const std::string& key, bool fallback) const {
    return typedGet(values_, key, fallback);
}
int SettingsStore::getInt(const std::string& key, int fallback) const {
    return typedGet(values_, key, fallback);
}
float SettingsStore::getFloat(const std::string& key, float fallback) const {
    return typedGet(values_, key, fallback);
}
double SettingsStore::getDouble(const std::string& key, double fallback) const {
    return typedGet(values_, key, fallback);
}
std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
    return typedGet(values_, key, fallback);
}

bool SettingsStore::flush() {
    if (inMemory_) return false;
    if (path_.empty()) {
        warn("settings store has no file; open() it first");
        return false;
    }
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, v] : values_) values[key] = valueJson(v);
    const nlohmann::json doc = {{"format", kFormat}, {"version", kVersion}, {"values", values}};

    std::string text = doc.dump(2) + "\n";
    // A flush with nothing new leaves the file alone (the game flushes at every launch), as long
    // as the file still holds those very bytes.
    if (!onDisk_.empty() && text == onDisk_) {
        std::string current;
        if (readRegularFile(target_, kMaxFileBytes, &current) == ReadResult::Ok &&
            current == text) {
            quietErrno_ = 0;
            return true;
        }
    }
    if (setAside_ && !setRefusedFileAside()) return false;
    // The old file stays whole until the new one has replaced it.
    onDisk_.clear();
    if (!writeFileAtomically(target_, text)) {
        // A folder that cannot be written fails every flush of the run: said once.
        const int error = errno;
        if (error != quietErrno_)
            warn("settings file %s cannot be written: %s", target_.c_str(), std::strerror(error));
        quietErrno_ = error;
        return false;
    }
    quietErrno_ = 0;
    onDisk_ = std::move(text);
    if (afterFlush_) afterFlush_();
    return true;
}

}  // namespace eng
