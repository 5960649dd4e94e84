/*
 * Keeps a picture in one block that copies share, made either from PNG bytes or from pixels.
 * size() and pixels() prefer the pixels, which never change once the block is made and so are read
 * without the lock. Only the encoded bytes and their flag go under the mutex.
 */
#include "makeover/KeptPng.h"

#include "engine/PngDecoder.h"

KeptPng::KeptPng(std::string png) {
    if (png.empty()) return;
    auto held = std::make_shared<Held>();
    held->png = std::move(png);
    held->encoded = true;
    held_ = std::move(held);
}

KeptPng KeptPng::ofPixels(eng::Image pixels) {
    KeptPng picture;
    if (pixels.width() == 0 || pixels.height() == 0) return picture;
    auto held = std::make_shared<Held>();
    held->pixels = std::move(pixels);
    picture.held_ = std::move(held);
    return picture;
}

// The reference points into the shared block, so it lasts only while some copy still holds the
// picture.
const std::string& KeptPng::png() const {
    static const std::string kNone;
    if (!held_) return kNone;
    const Held& held = *held_;
    std::lock_guard<std::mutex> lock(held.encoding);
    if (!held.encoded) {
        held.png = held.pixels.encodePng();
        // Set even when encoding gave no bytes, so a picture that failed is not tried again at
        // each call.
        held.encoded = true;
    }
    return held.png;
}

bool KeptPng::encoded() const {
    if (!held_) return true;
    std::lock_guard<std::mutex> lock(held_->encoding);
    return held_->encoded;
}

bool KeptPng::size(int* width, int* height) const {
    if (!held_) return false;
    if (held_->pixels.width() > 0) {
        *width = held_->pixels.width();
        *height = held_->pixels.height();
        return true;
    }
    eng::PngHeader header;
    if (!eng::readPngHeader(png(), &header) || header.width > eng::kMaxPixelSide ||
        header.height > eng::kMaxPixelSide)
        return false;
    *width = static_cast<int>(header.width);
    *height = static_cast<int>(header.height);
    return true;
}

bool KeptPng::pixels(const std::string& name, eng::Image* out) const {
    if (!held_) return false;
    if (held_->pixels.width() > 0) {
        *out = held_->pixels;
        return true;
    }
    return eng::decodePng(png(), name, out);
}
