#pragma once
// The small picture of a make-over that home's card shows: the scene drawn small without its
// buttons and panels.
#include <vector>

#include "engine/Image.h"
#include "engine/Layer.h"

// The card's picture size in pixels: a quarter of the design's 1024 x 768.
inline constexpr int kKeptPictureWidth = 256;
inline constexpr int kKeptPictureHeight = 192;

// The scene that holds content, drawn at kKeptPictureWidth x kKeptPictureHeight with the nodes
// of leftOut hidden; empty when nothing could be drawn. Every node shows as it did afterwards.
// It is drawn small rather than read back whole and made smaller: the reading back of a whole
// window alone takes longer than a keep may add to its frame. The pixels are left to encode
// off the frame.
eng::Image keptPicture(eng::Layer& content, const std::vector<eng::Node*>& leftOut);
