#pragma once
// A picture of a kept make-over (the card's picture, the bath's cream mask): either the PNG
// bytes a file held, or the pixels a keep drew, which are encoded only when the file is made
// (on the writer's thread, or spread over a page's frames), never within the keep's frame.
// Copies share one picture, so a keep that hands the same mask over again encodes it once.
#include <memory>
#include <mutex>
#include <string>

#include "engine/Image.h"

class KeptPng {
  public:
    KeptPng() = default;
    // A picture as PNG bytes, as a file holds it; no bytes is no picture.
    KeptPng(std::string png);  // NOLINT(google-explicit-constructor): a picture is its bytes
    // Pixels to encode later; a picture with no pixels is none.
    static KeptPng ofPixels(eng::Image pixels);

    bool empty() const { return !held_; }
    void clear() { held_.reset(); }
    // The PNG bytes; pixels are encoded by the first call, on whichever thread makes it (the
    // others wait for it). Empty for no picture or pixels that could not be encoded.
    const std::string& png() const;
    // Whether png() returns at once.
    bool encoded() const;
    // The picture's size without decoding it: the pixels' or the PNG header's; false when
    // there is none or the header is broken.
    bool size(int* width, int* height) const;
    // The pixels to show: those drawn, or the bytes decoded (a broken PNG says so in a line,
    // named name). False when there are none.
    bool pixels(const std::string& name, eng::Image* out) const;
    // Whether both are one picture handed over again: a copy of the same, or both none.
    bool samePicture(const KeptPng& other) const { return held_ == other.held_; }

  private:
    struct Held {
        eng::Image pixels;  // empty when the picture came as bytes
        mutable std::mutex encoding;
        mutable bool encoded = false;  // png holds the bytes, which never change again
        mutable std::string png;
    };
    std::shared_ptr<const Held> held_;
};
