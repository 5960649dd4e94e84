#include "SettingsStore.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AtomicFile.h"
#include "Log.h"

namespace eng {

namespace {

constexpr const char* kFormat = "fangcoif-settings";
constexpr int kVersion = 1;

// The shortest decimal that reads back as the same float, so 0.9f is written "0.9".
nlohmann::json floatJson(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

bool parseValue(const nlohmann::json& entry, SettingsStore::Value& out) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) return false;
    const auto& type = entry["type"];
    const auto& v = entry["value"];
    if (!type.is_string()) return false;
    const std::string t = type.get<std::string>();
    if (t == "bool" && v.is_boolean()) {
        out = v.get<bool>();
    } else if (t == "int" && v.is_number_integer()) {
        out = v.get<int>();
    } else if (t == "float" && v.is_number()) {
        out = static_cast<float>(v.get<double>());
    } else if (t == "double" && v.is_number()) {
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

}  // namespace

void SettingsStore::open(const std::string& path) {
    path_ = path;
    values_.clear();
    writes_ = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // no store yet: a first run
    std::stringstream buf;
    buf << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(buf.str(), nullptr, false);
    if (doc.is_discarded()) {
        warn("settings file %s is broken; starting with an empty store", path.c_str());
        return;
    }
    if (!doc.is_object() || doc.value("format", "") != kFormat || !doc.contains("version") ||
        !doc["version"].is_number_integer() || doc["version"].get<int>() != kVersion ||
        !doc.contains("values") || !doc["values"].is_object()) {
        warn("settings file %s is not a settings store of this game; starting empty", path.c_str());
        return;
    }
    std::map<std::string, Value> loaded;
    for (const auto& [key, entry] : doc["values"].items()) {
        Value v;
        if (!parseValue(entry, v)) {
            warn("settings file %s has a bad entry \"%s\"; starting empty", path.c_str(),
                 key.c_str());
            return;
        }
        loaded.emplace(key, std::move(v));
    }
    values_ = std::move(loaded);
}

void SettingsStore::setBool(const std::string& key, bool v) {
    values_[key] = v, ++writes_;
}
void SettingsStore::setInt(const std::string& key, int v) {
    values_[key] = v, ++writes_;
}
void SettingsStore::setFloat(const std::string& key, float v) {
    values_[key] = v, ++writes_;
}
void SettingsStore::setDouble(const std::string& key, double v) {
    values_[key] = v, ++writes_;
}
void SettingsStore::setString(const std::string& key, const std::string& v) {
    values_[key] = v, ++writes_;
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
    if (path_.empty()) {
        warn("settings store has no file; open() it first");
        return false;
    }
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, v] : values_) values[key] = valueJson(v);
    const nlohmann::json doc = {{"format", kFormat}, {"version", kVersion}, {"values", values}};

    // The old file stays whole until the new one has replaced it.
    if (!writeFileAtomically(path_, doc.dump(2) + "\n")) {
        warn("settings file %s cannot be written", path_.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
