#include "ManifestReader.h"

#include <nlohmann/json.hpp>

#include "Log.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// A side of 1 to kMaxListedSide pixels, or 0 for any other value.
long long listedSide(const Json& value) {
    if (value.is_number_unsigned())
        return value.get<unsigned long long>() <= kMaxListedSide
                   ? static_cast<long long>(value.get<unsigned long long>())
                   : 0;
    if (!value.is_number_integer()) return 0;
    const long long side = value.get<long long>();
    return side >= 1 && side <= kMaxListedSide ? side : 0;
}

}  // namespace

bool readManifestSizes(const std::string& text, std::map<std::string, Size>* sizes,
                       std::vector<std::string>* order) {
    sizes->clear();
    order->clear();
    Json manifest;
    try {
        manifest = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // A cut manifest lists nothing, not the entries before the cut. The game does without
        // the sizes (only placeholders need them).
        if (e.byte > text.size())
            warn("the package's manifest is cut short after %zu bytes: its sizes are not used",
                 text.size());
        else
            warn("the package's manifest is not JSON at byte %zu: its sizes are not used", e.byte);
        return false;
    } catch (const Json::out_of_range&) {
        // A number larger than a double (1e400) is thrown as another kind of error.
        warn("the package's manifest holds a number out of range: its sizes are not used");
        return false;
    }
    const auto files = manifest.is_object() ? manifest.find("files") : manifest.end();
    if (files == manifest.end() || !files->is_array()) {
        warn("the package's manifest has no list of files: its sizes are not used");
        return false;
    }
    for (const Json& entry : *files) {
        if (!entry.is_object()) continue;
        const auto name = entry.find("name"), width = entry.find("width"),
                   height = entry.find("height");
        if (name == entry.end() || width == entry.end() || height == entry.end() ||
            !name->is_string())
            continue;
        const long long w = listedSide(*width), h = listedSide(*height);
        if (w == 0 || h == 0) continue;
        if (sizes->emplace(name->get<std::string>(), Size(float(w), float(h))).second)
            order->push_back(name->get<std::string>());
    }
    return true;
}

}  // namespace eng
