#pragma once
// The small picture of a make-over that home's card shows: the scene drawn without its buttons
// and panels, made smaller with the box filter and encoded as PNG.
#include <string>
#include <vector>

#include "engine/Layer.h"

// The card's picture size in pixels: a quarter of the design's 1024 x 768.
inline constexpr int kKeptPictureWidth = 256;
inline constexpr int kKeptPictureHeight = 192;

// The scene that holds content, drawn at full scale with the nodes of leftOut hidden, as PNG
// bytes of kKeptPictureWidth x kKeptPictureHeight; empty when nothing could be drawn or
// encoded. Every node shows as it did afterwards.
std::string keptPicture(eng::Layer& content, const std::vector<eng::Node*>& leftOut);
