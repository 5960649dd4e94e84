#include "ManifestReader.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "Log.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// Depths: 1 is inside the root object, 2 inside its "files" array, 3 inside one entry.
class ManifestSax final : public nlohmann::json_sax<Json> {
  public:
    std::map<std::string, Size> sizes;
    std::vector<std::string> order;
    bool rootIsObject = false;
    bool filesIsArray = false;  // the root's last "files" is an array

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t v) override { return integer(true, v); }
    bool number_unsigned(number_unsigned_t v) override {
        return integer(v <= uint64_t(INT64_MAX), static_cast<long long>(v));
    }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }
    bool string(string_t& v) override {
        if (inEntry() && entryKey_ == "name") {
            name_ = v;
            nameOk_ = true;
            return true;
        }
        return scalar();
    }
    bool key(string_t& k) override {
        if (depth_ == 1) rootKey_ = k;
        if (inEntry()) entryKey_ = k;
        return true;
    }
    bool start_object(std::size_t) override {
        if (depth_ == 0) rootIsObject = true;
        if (depth_ == 1) rootValue(false);
        if (depth_ == 2 && inFiles_) openEntry();
        if (inEntry()) fieldIsNot();
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        if (depth_ == 2 && entryOpen_) closeEntry();
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 1) rootValue(true);
        if (inEntry()) fieldIsNot();
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        if (depth_ == 1) inFiles_ = false;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        errorAt = position;
        return false;
    }
    // Where the text stopped being JSON: past its end when it is cut short.
    size_t errorAt = 0;

  private:
    bool inEntry() const { return depth_ == 3 && entryOpen_; }
    bool scalar() {
        if (depth_ == 1) rootValue(false);
        if (inEntry()) fieldIsNot();
        return true;
    }
    bool integer(bool fits, long long v) {
        if (depth_ == 1) rootValue(false);
        if (!inEntry()) return true;
        if (entryKey_ == "width") {
            width_ = v;
            widthOk_ = fits;
        } else if (entryKey_ == "height") {
            height_ = v;
            heightOk_ = fits;
        } else {
            fieldIsNot();
        }
        return true;
    }
    // The value of a root key begins: a later "files" replaces an earlier one.
    void rootValue(bool array) {
        if (rootKey_ != "files") return;
        sizes.clear();
        order.clear();
        filesIsArray = array;
        inFiles_ = array;
    }
    // The entry's current key holds something other than what its field needs.
    void fieldIsNot() {
        if (entryKey_ == "name") nameOk_ = false;
        if (entryKey_ == "width") widthOk_ = false;
        if (entryKey_ == "height") heightOk_ = false;
    }
    void openEntry() {
        entryOpen_ = true;
        entryKey_.clear();
        nameOk_ = widthOk_ = heightOk_ = false;
    }
    void closeEntry() {
        entryOpen_ = false;
        if (!nameOk_ || !widthOk_ || !heightOk_) return;
        if (width_ < 1 || height_ < 1 || width_ > kMaxListedSide || height_ > kMaxListedSide)
            return;
        if (sizes.emplace(name_, Size(float(width_), float(height_))).second)
            order.push_back(name_);
    }

    int depth_ = 0;
    std::string rootKey_;
    bool inFiles_ = false;
    bool entryOpen_ = false;
    std::string entryKey_;
    std::string name_;
    long long width_ = 0, height_ = 0;
    bool nameOk_ = false, widthOk_ = false, heightOk_ = false;
};

}  // namespace

bool readManifestSizes(const std::string& text, std::map<std::string, Size>* sizes,
                       std::vector<std::string>* order) {
    sizes->clear();
    order->clear();
    // A cut manifest lists nothing, not the entries before the cut: a later "files" of its root
    // could have replaced them. The game does without the sizes (only placeholders need them).
    ManifestSax sax;
    if (!Json::sax_parse(text, &sax)) {
        if (sax.errorAt > text.size())
            warn("the package's manifest is cut short after %zu bytes: its sizes are not used",
                 text.size());
        else
            warn("the package's manifest is not JSON at byte %zu: its sizes are not used",
                 sax.errorAt);
        return false;
    }
    if (!sax.rootIsObject || !sax.filesIsArray) {
        warn("the package's manifest has no list of files: its sizes are not used");
        return false;
    }
    *sizes = std::move(sax.sizes);
    *order = std::move(sax.order);
    return true;
}

}  // namespace eng
