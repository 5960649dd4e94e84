/*
 * Decides whether the picture and sound names written in C++ source are present in a package. An
 * index is built from a JSON manifest or from a plain list of names, while a line-by-line scan of
 * source files gathers the quoted names. A gathered name can then go to missingFor, which tries
 * run-time files first, then plain names and fragments, then the known numbered families, and last
 * a wildcard match. The index answers for sounds by stem, so its set of stems has to be filled
 * together with its file map.
 */
#include "PackageIndex.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

const char* const kPictureExt[] = {".png", ".jpg"};
// This list decides both which literals count as sounds and which lookups go by stem. The
// comparison is case-sensitive.
const char* const kSoundExt[] = {".mp3", ".m4a", ".wav", ".ogg"};

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test must come first: the sizes are unsigned, so a tail longer than the name would
    // make the subtraction wrap round.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string stemOf(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Both ends are included: {0, 14} is fifteen numbers and {0, 0} is the single number 0.
struct Range {
    int first, last;
};

// The pattern goes to snprintf as it stands, so it must hold exactly one "%d" per range, and
// expand handles one range or two.
struct Family {
    const char* pattern;
    std::vector<Range> ranges;  // one per "%d", in order
};

// The numbered families the game asks for, with the numbers it can produce.
const Family kFamilies[] = {
    {"Shower_Animation%d_ipad.png", {{1, 35}}},
    {"shampoo_anim%d_bath_ipad.png", {{1, 7}}},
    {"Character_Hair%d_ipad.png", {{1, 18}}},
    {"Character_CurlyHair%d_ipad.png", {{1, 18}}},
    {"Short_Hair%d_ipad.png", {{1, 18}}},
    {"Color%d_ipad.png", {{1, 18}}},
    {"Color%d_Blow_Animation%d_ipad.png", {{1, 18}, {1, 4}}},
    {"Color%d_Blow_Animation1_ipad.png", {{1, 18}}},
    {"Color%d_Blow_Animation2_ipad.png", {{1, 18}}},
    {"Color%d_Blow_Animation3_ipad.png", {{1, 18}}},
    {"Color%d_Blow_Animation4_ipad.png", {{1, 18}}},
    {"cat_Blow_Animation%d_ipad.png", {{1, 4}}},
    {"star_animation%d.png", {{1, 2}}},
    {"Background%d_character_ipad.jpg", {{1, 15}}},
    {"Background%d_pannel_ipad.png", {{1, 15}}},
    {"character1_Dress%d.png", {{0, 15}}},
    {"Hairsalon_character2_dress%d.png", {{0, 15}}},
    {"Hairsalon_Characters_spec%d.png", {{0, 14}}},
    {"Hairsalon_character2_eyeglasses%d.png", {{0, 14}}},
    {"button_Hairsalon_Characters1_top%d.png", {{1, 15}}},
    {"button_hairsalon_char2_dress%d.png", {{1, 15}}},
    {"button_Hairsalon_Characters1_glasses%d.png", {{0, 14}}},
    {"button_hairsalon_char2_sunglasses%d.png", {{0, 14}}},
    {"hairband%d_pannel_ipad.png", {{0, 14}}},
    {"hairband%d_character_ipad.png", {{1, 14}}},
    {"scaf%d_character_ipad.png", {{0, 0}}},
    {"toy%d_character_ipad.png", {{0, 0}}},
    {"shoes%d_character_ipad.png", {{0, 0}}},
};

// Written by the game at run time into its writable folder, never part of the package.
const char* const kRuntimeFiles[] = {"Image_Save.png"};

bool hasFormat(const std::string& s) {
    return s.find('%') != std::string::npos;
}

std::vector<std::string> expand(const Family& f) {
    std::vector<std::string> out;
    char buf[256];
    if (f.ranges.size() == 1) {
        for (int i = f.ranges[0].first; i <= f.ranges[0].last; ++i) {
            std::snprintf(buf, sizeof buf, f.pattern, i);
            out.push_back(buf);
        }
    } else {
        // Two ranges give every pairing, the second number running fastest: {1, 18} with {1, 4}
        // makes 72 names, starting with Color1_Blow_Animation1 and Color1_Blow_Animation2.
        for (int i = f.ranges[0].first; i <= f.ranges[0].last; ++i)
            for (int j = f.ranges[1].first; j <= f.ranges[1].last; ++j) {
                std::snprintf(buf, sizeof buf, f.pattern, i, j);
                out.push_back(buf);
            }
    }
    return out;
}

// printf conversions become wildcards: numbers for %d and its kin, anything for %s.
std::regex patternRegex(const std::string& pattern) {
    std::string re;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            size_t j = i + 1;
            while (j < pattern.size() &&
                   (std::isdigit((unsigned char)pattern[j]) || pattern[j] == '0'))
                ++j;
            char conv = j < pattern.size() ? pattern[j] : 's';
            // "Background%d_p%s.png" becomes "Background[0-9]+_p.+\.png", which matches
            // "Background3_pannel_ipad.png".
            re += (conv == 'd' || conv == 'i' || conv == 'u') ? "[0-9]+" : ".+";
            // Stops on the conversion letter itself; the loop's own increment then steps past it.
            i = j;
        } else if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
            re += '\\';
            re += c;
        } else {
            re += c;
        }
    }
    return std::regex(re);
}

}  // namespace

const PackageIndex& builtPackage() {
    // Loaded on the first call and kept until the program ends, so references into it stay good.
    // If load throws, nothing is kept and the next call tries again.
    static const PackageIndex package =
        PackageIndex::load(std::filesystem::path(FANGCOIF_RESOURCES_DIR) / "manifest.json");
    return package;
}

PackageIndex PackageIndex::load(const std::filesystem::path& manifest) {
    std::ifstream in(manifest);
    if (!in)
        throw std::runtime_error("no manifest at " + manifest.string() + ": build the package");
    nlohmann::json js = nlohmann::json::parse(in);
    PackageIndex p;
    for (const auto& f : js.at("files")) {
        const std::string name = f.at("name");
        // The whole entry is kept, so callers can read its other fields. A name listed twice keeps
        // its last entry.
        p.files_[name] = f;
        if (isSoundName(name)) p.soundStems_.insert(stemOf(name));
    }
    return p;
}

PackageIndex PackageIndex::fromNames(const std::vector<std::string>& names) {
    PackageIndex p;
    for (const std::string& n : names) {
        // These entries carry nothing but the name, which is enough for has and missingFor; asking
        // one for "bytes" with at() would throw.
        p.files_[n] = nlohmann::json{{"name", n}};
        if (isSoundName(n)) p.soundStems_.insert(stemOf(n));
    }
    return p;
}

const nlohmann::json* PackageIndex::find(const std::string& name) const {
    // Unlike has, this wants the exact file name, extension included. The pointer refers into the
    // map, so it must not outlive the index.
    auto it = files_.find(name);
    return it == files_.end() ? nullptr : &it->second;
}

bool PackageIndex::has(const std::string& requested) const {
    if (isSoundName(requested)) return soundStems_.count(stemOf(requested)) > 0;
    return files_.count(requested) > 0;
}

bool isSoundName(const std::string& name) {
    for (const char* e : kSoundExt)
        if (endsWith(name, e)) return true;
    return false;
}

std::vector<NameLiteral> scanNameLiterals(const std::vector<std::filesystem::path>& roots) {
    // A backslash is consumed together with the character after it, so an escaped quote does not
    // end the literal.
    static const std::regex literal("\"((?:[^\"\\\\\\n]|\\\\.)*)\"");
    std::vector<NameLiteral> out;
    for (const auto& root : roots) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_regular_file(root)) files.push_back(root);
        if (std::filesystem::is_directory(root))
            for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
                const std::string ext = e.path().extension().string();
                if (e.is_regular_file() && (ext == ".cpp" || ext == ".h"))
                    files.push_back(e.path());
            }
        // Directory iteration has no fixed order; sorting keeps the reports the same from run to
        // run. Roots themselves stay in the order given.
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            std::ifstream in(path);
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end;
                     ++it) {
                    const std::string text = (*it)[1];
                    bool named = isSoundName(text);
                    for (const char* e : kPictureExt) named = named || endsWith(text, e);
                    if (named) out.push_back({path.string(), n, text});
                }
            }
        }
    }
    return out;
}

std::vector<std::string> missingFor(const std::string& literal, const PackageIndex& package) {
    for (const char* runtime : kRuntimeFiles)
        if (literal == runtime) return {};
    if (!hasFormat(literal)) {
        if (package.has(literal)) return {};
        // A fragment such as "_ipad.png" that code glues onto a number: it must end a name.
        const bool fragment = !literal.empty() && !std::isalnum((unsigned char)literal[0]);
        if (fragment)
            for (const auto& [name, entry] : package.files())
                if (endsWith(name, literal)) return {};
        return {literal};
    }
    for (const Family& f : kFamilies) {
        // Only the exact pattern text selects a family; any other spelling falls through to the
        // wildcard match below.
        if (literal != f.pattern) continue;
        std::vector<std::string> missing;
        for (const std::string& member : expand(f))
            if (!package.has(member)) missing.push_back(member);
        return missing;
    }
    // A sound pattern swaps its extension for a wildcard, so "Step%d.m4a" is satisfied by
    // "Step2.ogg".
    const std::regex re = patternRegex(isSoundName(literal) ? stemOf(literal) + ".%s" : literal);
    for (const auto& [name, entry] : package.files())
        if (std::regex_match(name, re)) return {};
    return {literal + " (no member)"};
}
