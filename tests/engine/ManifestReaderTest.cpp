// The manifest's picture sizes agree with what a document tree of the same text says, for the
// package's own manifest and for manifests that lie or break.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ManifestReader.h"

namespace {

using Listing = std::vector<std::pair<std::string, std::pair<float, float>>>;

// What the reader must give, worked out from the whole document.
Listing fromTree(const std::string& text) {
    Listing out;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("files") || !doc["files"].is_array()) return out;
    std::map<std::string, bool> seen;
    for (const nlohmann::json& f : doc["files"]) {
        if (!f.is_object()) continue;
        const auto name = f.find("name"), w = f.find("width"), h = f.find("height");
        if (name == f.end() || w == f.end() || h == f.end() || !name->is_string() ||
            !w->is_number_integer() || !h->is_number_integer())
            continue;
        if (w->is_number_unsigned() && w->get<unsigned long long>() > 8192) continue;
        if (h->is_number_unsigned() && h->get<unsigned long long>() > 8192) continue;
        const long long width = w->get<long long>(), height = h->get<long long>();
        if (width < 1 || height < 1 || width > 8192 || height > 8192) continue;
        if (seen[name->get<std::string>()]) continue;
        seen[name->get<std::string>()] = true;
        out.push_back({name->get<std::string>(), {float(width), float(height)}});
    }
    return out;
}

Listing fromReader(const std::string& text) {
    std::map<std::string, eng::Size> sizes;
    std::vector<std::string> order;
    eng::readManifestSizes(text, &sizes, &order);
    EXPECT_EQ(sizes.size(), order.size());
    Listing out;
    for (const std::string& name : order)
        out.push_back({name, {sizes.at(name).width, sizes.at(name).height}});
    return out;
}

std::string packageManifest() {
    std::ifstream in(std::string(FANGCOIF_RESOURCES_DIR) + "/manifest.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ManifestReader, ThePackagesManifestIsReadAsItsTreeSays) {
    std::stringstream text(packageManifest());
    const Listing want = fromTree(text.str());
    ASSERT_GT(want.size(), 100u);
    EXPECT_EQ(fromReader(text.str()), want);
    EXPECT_EQ(want.front().first, "splash_brivolo_landscape.png") << "the first picture shown";
}

TEST(ManifestReader, LyingAndBrokenManifestsAreReadAsTheirTreesSay) {
    const char* cases[] = {
        R"({"files": [{"name": "a.png", "width": 4, "height": 2}, {"name": "b.png", "width": 1, "height": 8192}]})",
        // The first of a name counts; later keys of one entry replace earlier ones.
        R"({"files": [{"name": "a.png", "width": 4, "height": 2}, {"name": "a.png", "width": 9, "height": 9}]})",
        R"({"files": [{"name": "a.png", "width": 4, "height": 2, "width": 6}]})",
        R"({"files": [{"name": "a.png", "width": 4, "height": 2, "width": "6"}]})",
        // Missing fields, wrong types, sizes out of range.
        R"({"files": [{"name": "a.png", "width": 4}, {"width": 4, "height": 2}]})",
        R"({"files": [{"name": "a.png", "width": 4.5, "height": 2}, {"name": 7, "width": 4, "height": 2}]})",
        R"({"files": [{"name": {"x": 1}, "width": 4, "height": 2}, {"name": "c.png", "width": [4], "height": 2}]})",
        R"({"files": [{"name": "a.png", "width": 0, "height": 2}, {"name": "b.png", "width": 8193, "height": 2}]})",
        R"({"files": [{"name": "a.png", "width": -3, "height": 2}, {"name": "b.png", "width": 18446744073709551615, "height": 2}]})",
        R"({"files": [{"name": "a.png", "width": true, "height": null}]})",
        // Fields of nested objects and arrays are not the entry's.
        R"({"files": [{"name": "a.png", "width": 4, "height": 2, "at": [1, 2], "more": {"name": "z.png", "width": 1, "height": 1}}]})",
        R"({"files": [[{"name": "a.png", "width": 4, "height": 2}], "b.png", 3, {"name": "c.png", "width": 5, "height": 5}]})",
        R"({"other": {"files": [{"name": "a.png", "width": 4, "height": 2}]}, "files": []})",
        // The last "files" of the root counts.
        R"({"files": [{"name": "a.png", "width": 4, "height": 2}], "files": [{"name": "b.png", "width": 3, "height": 3}]})",
        R"({"files": [{"name": "a.png", "width": 4, "height": 2}], "files": {"name": "b.png"}})",
        // Not a manifest at all.
        R"([{"name": "a.png", "width": 4, "height": 2}])",
        R"({"files": "a.png"})",
        R"({"files": [{"name": "a.png", "width": 4, "height": 2}])",
        "",
        "{\"files\": [{\"name\": \"a\xff.png\", \"width\": 4, \"height\": 2}]}",
        // A number no double holds, anywhere in the text.
        R"({"files": [{"name": "a.png", "width": 4, "height": 2, "bytes": 1e400}]})",
    };
    for (const char* text : cases) EXPECT_EQ(fromReader(text), fromTree(text)) << text;

    // The tree agrees with what the cases mean, so the comparison above has teeth.
    EXPECT_EQ(fromReader(cases[1]), (Listing{{"a.png", {4, 2}}}));
    EXPECT_EQ(fromReader(cases[2]), (Listing{{"a.png", {6, 2}}}));
    EXPECT_TRUE(fromReader(cases[3]).empty());
    EXPECT_EQ(fromReader(cases[10]), (Listing{{"a.png", {4, 2}}}));
    EXPECT_EQ(fromReader(cases[11]), (Listing{{"c.png", {5, 5}}}));
    EXPECT_EQ(fromReader(cases[13]), (Listing{{"b.png", {3, 3}}}));
    EXPECT_TRUE(fromReader(cases[17]).empty()) << "a cut manifest lists nothing";
}

// A manifest cut short, as by a full disk or an interrupted copy, is said in a line and lists
// nothing: the game goes on without its sizes. One broken otherwise is said as such; a whole one
// says nothing.
TEST(ManifestReader, ACutManifestIsSaidAndListsNothing) {
    const std::string whole = packageManifest();
    ASSERT_GT(whole.size(), 1000u);
    const size_t name = whole.find("\"name\""), entryEnd = whole.find("},", name);
    const size_t width = whole.find("\"width\": ", name) + 10;
    const size_t last = whole.rfind('}');
    ASSERT_NE(entryEnd, std::string::npos);
    const char* const cut = "the package's manifest is cut short";
    const char* const broken = "the package's manifest is not JSON";
    struct Case {
        const char* name;
        std::string text;
        const char* line;  // nullptr for none
    } cases[] = {
        {"empty", "", cut},
        {"its first brace only", whole.substr(0, 1), cut},
        {"in the first entry's name", whole.substr(0, name + 4), cut},
        {"in a width", whole.substr(0, width + 2), cut},
        {"after the first entry", whole.substr(0, entryEnd + 2), cut},
        {"half way", whole.substr(0, whole.size() / 2), cut},
        {"before its last brace", whole.substr(0, last), cut},
        {"a brace between entries",
         whole.substr(0, entryEnd + 2) + "}" + whole.substr(entryEnd + 2), broken},
        {"without its last line break", whole.substr(0, last + 1), nullptr},
        {"whole", whole, nullptr},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const Listing listed = fromReader(c.text);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.line) {
            EXPECT_TRUE(listed.empty()) << c.name;
            EXPECT_NE(said.find(c.line), std::string::npos) << c.name << ": " << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
        } else {
            EXPECT_EQ(listed, fromTree(whole)) << c.name;
            EXPECT_EQ(said, "") << c.name;
        }
    }
}

}  // namespace
