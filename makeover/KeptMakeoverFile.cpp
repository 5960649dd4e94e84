/*
 * Turns a kept make-over into JSON text and back. Writing goes through one builder, which serves
 * both the full file and a short summary without picture data. Reading checks size, syntax, format
 * and version first, then hands the document to readers that test each field's type and range. The
 * first field that fails throws Refused, which the decoder catches and turns into a reason for its
 * caller. Writing checks no ranges, so a value outside the readers' limits is written and then
 * refused on reading.
 */
#include "makeover/KeptMakeoverFile.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/Base64.h"
#include "engine/Decimal.h"
#include "makeover/CharacterTable.h"

using nlohmann::json;

namespace {

constexpr const char* kFormat = "fangcoif-makeover";
// Compared exactly on reading, with no conversion from other versions, so raising it makes files
// kept under the old number unreadable.
constexpr int kVersion = 1;
// A hat may be dragged a little past the edges, never a screen away: design points, either
// from the window's corner or from its centre.
constexpr float kHatMinX = -1024, kHatMaxX = 2048, kHatMinY = -768, kHatMaxY = 1536;
// Turns are never normalised; a million degrees is thousands of turns of a child's play.
constexpr float kMaxTurn = 1e6f;
constexpr double kMaxBathValue = 1e7;
// Limits both hat picture names and bath member names, in bytes; a name of exactly 128 still
// passes.
constexpr size_t kMaxNameBytes = 128;
const unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The shortest decimal that reads back as the same float.
json floatJson(float v) {
    // The JSON library holds a double, and 0.1f widened directly would be written as
    // 0.10000000149011612. Going through the text "0.1" gives the double 0.1, which is written as
    // 0.1 and narrows back to 0.1f.
    return std::strtod(eng::shortestDecimal(v).c_str(), nullptr);
}

template <typename T, size_t N>
json arrayJson(const T (&values)[N]) {
    json a = json::array();
    for (const T& v : values) {
        // Whole numbers must stay integers in the JSON, because intIn refuses a value written as
        // 1.0.
        if constexpr (std::is_same_v<T, float>)
            a.push_back(floatJson(v));
        else
            a.push_back(v);
    }
    return a;
}

json hairJson(const HairModel& hair) {
    return {
        {"Character_HairStyle", arrayJson(hair.Character_HairStyle)},
        {"Character_HairColor", arrayJson(hair.Character_HairColor)},
        {"Character_HairRotate", arrayJson(hair.Character_HairRotate)},
        {"Character_HairScaleX", arrayJson(hair.Character_HairScaleX)},
        {"Character_HairScaleY", arrayJson(hair.Character_HairScaleY)},
    };
}

json dressJson(const DressState& d) {
    return {
        {"cat_dressup_dress", d.cat_dressup_dress},
        {"cat_dressup_sunglass", d.cat_dressup_sunglass},
        {"cat_dressup_background", d.cat_dressup_background},
        {"cat_dressup_toy", d.cat_dressup_toy},
        {"cat_dressup_scaf", d.cat_dressup_scaf},
        {"cat_dressup_shoes", d.cat_dressup_shoes},
    };
}

// With pictureBytes false the two pictures become true or false for present or absent. Such text
// cannot be read back, since readPicture takes only strings.
json documentJson(const KeptMakeover& kept, bool pictureBytes) {
    json hats = json::array();
    for (const KeptHat& h : kept.hats)
        hats.push_back({{"picture", h.picture},
                        {"x", floatJson(h.x)},
                        {"y", floatJson(h.y)},
                        {"rotation", floatJson(h.rotation)},
                        {"tag", h.tag}});
    json bath = json::object();
    for (const auto& [name, value] : kept.bathState) bath[name] = value;
    const auto picture = [pictureBytes](const KeptPng& png) -> json {
        if (!pictureBytes) return !png.empty();
        return eng::encodeBase64(png.png());
    };
    // Keys are written even when there is nothing to keep, because the readers refuse a missing
    // member; a make-over without live strands gets null there.
    return {
        {"format", kFormat},
        {"version", kVersion},
        {"character", kept.character},
        {"scene", keptSceneName(kept.scene)},
        {"Level_Maintain", kept.Level_Maintain},
        {"hair", hairJson(kept.hair)},
        {"live_strands", kept.hasLiveStrands ? hairJson(kept.liveStrands) : json(nullptr)},
        {"dress", dressJson(kept.dress)},
        {"hats", hats},
        {"bath_state", bath},
        {"cream_mask", picture(kept.creamMask)},
        {"picture", picture(kept.picture)},
    };
}

// A field that is missing, of the wrong type or out of range: the whole file is refused.
struct Refused {
    std::string why;
};

[[noreturn]] void refuse(const std::string& field, const char* what) {
    throw Refused{field + " " + what};
}

// The result points into the parsed document and must not outlive it. The where prefix only serves
// the message: "dress." gives "dress.cat_dressup_toy is missing".
const json& member(const json& object, const char* name, const std::string& where) {
    const auto found = object.find(name);
    if (found == object.end()) refuse(where + name, "is missing");
    return *found;
}

int intIn(const json& v, const std::string& field, int lowest, int highest) {
    if (!v.is_number_integer()) refuse(field, "is not a whole number");
    // Large unsigned values must be caught before the signed conversion: 18446744073709551615
    // would turn into -1 and pass wherever -1 is allowed, as for a hat's tag.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > INT_MAX)
        refuse(field, "is out of range");
    const long long n = v.get<long long>();
    if (n < lowest || n > highest) refuse(field, "is out of range");
    return v.get<int>();
}

float floatIn(const json& v, const std::string& field, float lowest, float highest) {
    if (!v.is_number()) refuse(field, "is not a number");
    const double d = v.get<double>();
    // NaN fails both comparisons.
    if (!(d >= lowest && d <= highest)) refuse(field, "is out of range");
    // The range was tested on the double, so this narrowing can round but not overflow.
    return static_cast<float>(d);
}

template <typename T, size_t N, typename Read>
void readArray(const json& hair, const char* name, T (&out)[N], Read read) {
    const json& a = member(hair, name, "");
    // The length has to be settled before the loop, which indexes the JSON array up to N without
    // further checks.
    if (!a.is_array() || a.size() != N) refuse(name, "is not an array of 95 values");
    for (size_t i = 0; i < N; ++i)
        out[i] = read(a[i], std::string(name) + "[" + std::to_string(i) + "]");
}

HairModel readHair(const json& v, const char* field) {
    if (!v.is_object()) refuse(field, "is not an object");
    HairModel hair;
    readArray(v, "Character_HairStyle", hair.Character_HairStyle,
              [](const json& e, const std::string& f) { return intIn(e, f, 0, 1); });
    // Codes 0 to 18 pass, the same ones hasHairPictures accepts, so a restored strand has pictures
    // for its colour.
    readArray(v, "Character_HairColor", hair.Character_HairColor,
              [](const json& e, const std::string& f) { return intIn(e, f, 0, kHairColors - 1); });
    readArray(
        v, "Character_HairRotate", hair.Character_HairRotate,
        [](const json& e, const std::string& f) { return floatIn(e, f, -kMaxTurn, kMaxTurn); });
    // Zero is allowed for both scales because a new session's hair model holds zeros until a bath
    // freshens it; negative scales are refused.
    readArray(v, "Character_HairScaleX", hair.Character_HairScaleX,
              [](const json& e, const std::string& f) {
                  return floatIn(e, f, 0.0f, kLongestKeptStrand);
              });
    readArray(v, "Character_HairScaleY", hair.Character_HairScaleY,
              [](const json& e, const std::string& f) {
                  return floatIn(e, f, 0.0f, kLongestKeptStrand);
              });
    return hair;
}

DressState readDress(const json& v) {
    if (!v.is_object()) refuse("dress", "is not an object");
    DressState d;
    d.cat_dressup_dress =
        intIn(member(v, "cat_dressup_dress", "dress."), "cat_dressup_dress", 0, 15);
    d.cat_dressup_sunglass =
        intIn(member(v, "cat_dressup_sunglass", "dress."), "cat_dressup_sunglass", 0, 14);
    // Backgrounds count from 1, unlike the other numbers here, so 0 is refused.
    d.cat_dressup_background =
        intIn(member(v, "cat_dressup_background", "dress."), "cat_dressup_background", 1, 15);
    d.cat_dressup_toy = intIn(member(v, "cat_dressup_toy", "dress."), "cat_dressup_toy", 0, 15);
    d.cat_dressup_scaf = intIn(member(v, "cat_dressup_scaf", "dress."), "cat_dressup_scaf", 0, 15);
    d.cat_dressup_shoes =
        intIn(member(v, "cat_dressup_shoes", "dress."), "cat_dressup_shoes", 0, 15);
    return d;
}

// A package picture's name: printable, no path.
bool isPictureName(const std::string& s) {
    if (s.empty() || s.size() > kMaxNameBytes) return false;
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative, so below
    // 0x20, or above 0x7e.
    for (char c : s)
        if (c < 0x20 || c > 0x7e || c == '/' || c == '\\') return false;
    return s != "." && s != "..";
}

// A state member's name as the scenes write them: "Shower_On", "Foam_Shown[3]".
bool isMemberName(const std::string& s) {
    if (s.empty() || s.size() > kMaxNameBytes) return false;
    // The cast is needed because isalnum is undefined for negative values other than EOF, which a
    // signed char may hold.
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '[' || c == ']'))
            return false;
    return true;
}

std::vector<KeptHat> readHats(const json& v) {
    if (!v.is_array()) refuse("hats", "is not an array");
    // Counted before the loop, so an overlong list is refused without building a single hat. The
    // order of the array is kept as the drawing order.
    if (v.size() > kMaxKeptHats) refuse("hats", "holds too many hats");
    std::vector<KeptHat> hats;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = "hats[" + std::to_string(i) + "]";
        const json& h = v[i];
        if (!h.is_object()) refuse(at, "is not an object");
        KeptHat hat;
        const json& picture = member(h, "picture", at + ".");
        // The type test must come first: get_ref throws the library's own exception on a
        // non-string, and decodeKeptMakeover catches only Refused. The same holds for the other
        // readers, which check a type before they get a value.
        if (!picture.is_string() || !isPictureName(picture.get_ref<const std::string&>()))
            refuse(at + ".picture", "is not a picture name");
        hat.picture = picture.get<std::string>();
        hat.x = floatIn(member(h, "x", at + "."), at + ".x", kHatMinX, kHatMaxX);
        hat.y = floatIn(member(h, "y", at + "."), at + ".y", kHatMinY, kHatMaxY);
        hat.rotation =
            floatIn(member(h, "rotation", at + "."), at + ".rotation", -kMaxTurn, kMaxTurn);
        hat.tag = intIn(member(h, "tag", at + "."), at + ".tag", INT_MIN, INT_MAX);
        hats.push_back(std::move(hat));
    }
    return hats;
}

std::map<std::string, double> readBathState(const json& v) {
    if (!v.is_object()) refuse("bath_state", "is not an object");
    if (v.size() > kMaxKeptBathMembers) refuse("bath_state", "holds too many members");
    std::map<std::string, double> state;
    for (const auto& [name, value] : v.items()) {
        // The message leaves the bad name out, so odd bytes from the file do not end up in the
        // reason.
        if (!isMemberName(name)) refuse("bath_state", "has a member that is no name");
        const std::string field = "bath_state." + name;
        if (!value.is_number()) refuse(field, "is not a number");
        const double d = value.get<double>();
        // Both signs are covered by the one test, and the limit itself passes. Written as a
        // negation, it also refuses NaN.
        if (!(std::fabs(d) <= kMaxBathValue)) refuse(field, "is out of range");
        state.emplace(name, d);
    }
    return state;
}

std::string readPicture(const json& v, const char* field) {
    if (!v.is_string()) refuse(field, "is not base64 text");
    const std::string& text = v.get_ref<const std::string&>();
    // Base64 spends four characters on every three bytes, rounded up: a limit of 10 bytes would
    // allow (10 + 2) / 3 * 4 = 16 characters. Testing the text's length avoids decoding an
    // oversized one.
    if (text.size() > (kMaxKeptPictureBytes + 2) / 3 * 4) refuse(field, "is too large");
    std::string png;
    if (!eng::decodeBase64(text, &png)) refuse(field, "is not base64 text");
    // No bytes means no picture, which is valid; this must precede the signature test, which would
    // refuse it.
    if (png.empty()) return png;
    // Only the eight leading bytes are compared; the picture itself is not decoded here.
    if (png.size() < sizeof kPngSignature ||
        png.compare(0, sizeof kPngSignature, reinterpret_cast<const char*>(kPngSignature),
                    sizeof kPngSignature) != 0)
        refuse(field, "is not a PNG picture");
    return png;
}

SceneKind readScene(const json& v) {
    if (v.is_string()) {
        // Comparing through keptSceneName ties the names read to the names written. A new scene
        // that can be kept needs an entry in this list as well as a case there.
        for (SceneKind kind : {SceneKind::Bath, SceneKind::Salon, SceneKind::Dressup})
            if (v == keptSceneName(kind)) return kind;
    }
    refuse("scene", "is no make-over scene");
}

int readCharacter(const json& v) {
    // The full int range leaves intIn only the type and overflow to check; the table decides which
    // numbers exist. An unknown number is refused here, whereas characterNumbered would fall back
    // to the first row.
    const int number = intIn(v, "character", INT_MIN, INT_MAX);
    for (const CharacterDef& row : characterTable())
        if (row.number == number) return number;
    refuse("character", "is no character of the game");
}

KeptMakeover readDocument(const json& doc) {
    KeptMakeover kept;
    kept.character = readCharacter(member(doc, "character", ""));
    kept.scene = readScene(member(doc, "scene", ""));
    kept.Level_Maintain = intIn(member(doc, "Level_Maintain", ""), "Level_Maintain", 0, 1);
    kept.hair = readHair(member(doc, "hair", ""), "hair");
    // The member has to be present even without live strands: null says there are none, while a
    // missing key refuses the file.
    const json& live = member(doc, "live_strands", "");
    kept.hasLiveStrands = !live.is_null();
    if (kept.hasLiveStrands) kept.liveStrands = readHair(live, "live_strands");
    kept.dress = readDress(member(doc, "dress", ""));
    kept.hats = readHats(member(doc, "hats", ""));
    kept.bathState = readBathState(member(doc, "bath_state", ""));
    kept.creamMask = readPicture(member(doc, "cream_mask", ""), "cream_mask");
    kept.picture = readPicture(member(doc, "picture", ""), "picture");
    return kept;
}

}  // namespace

// Scenes that cannot be kept share the default; a file written for one of them is refused by
// readScene.
const char* keptSceneName(SceneKind scene) {
    switch (scene) {
        case SceneKind::Bath:
            return "bath";
        case SceneKind::Salon:
            return "salon";
        case SceneKind::Dressup:
            return "dressup";
        default:
            return "";
    }
}

// Hat picture names must be valid UTF-8, because dump throws on other strings. Object keys come
// out sorted, so equal make-overs give equal text.
std::string encodeKeptMakeover(const KeptMakeover& kept) {
    return documentJson(kept, true).dump() + "\n";
}

std::string keptMakeoverSummary(const KeptMakeover& kept) {
    return documentJson(kept, false).dump();
}

bool decodeKeptMakeover(const std::string& text, KeptMakeover* out, std::string* why) {
    // Checked before parsing, so the size of the text bounds the work and memory the parser can
    // take.
    if (text.size() > kMaxKeptMakeoverBytes) {
        *why = "too large";
        return false;
    }
    // The false argument turns parse exceptions off: bad syntax gives a discarded value, tested
    // next, instead of a throw.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        *why = "broken or cut short";
        return false;
    }
    // The tests run in this order so that format is dereferenced only once it is known to exist. A
    // format that is not a string simply compares unequal.
    const auto format = doc.is_object() ? doc.find("format") : doc.end();
    if (!doc.is_object() || format == doc.end() || *format != kFormat) {
        *why = "not a kept make-over of this game";
        return false;
    }
    // The integer test matters because the library finds 1.0 equal to 1. Checking the version
    // before the fields reports another layout as such, not as a missing member.
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kVersion) {
        *why = "of another version";
        return false;
    }
    // The assignment happens only after the whole document has been read, so a refusal leaves the
    // caller's make-over as it was.
    try {
        *out = readDocument(doc);
    } catch (const Refused& refused) {
        *why = "refused: " + refused.why;
        return false;
    }
    return true;
}
