#pragma once
// A node's children drawn with their still pictures from cached layers. Each run of pictures
// next to each other in the drawing order that have not changed for a moment is drawn once into
// a layer of the renderer and then drawn from it, until one of them changes (moved, turned,
// scaled, another picture or opacity), goes, or something comes between them: then the layer is
// drawn again. What changed is drawn on its own at its place in the order, so the order of
// drawing stays as without the layers, and the runs under and over it keep theirs.
#include <memory>
#include <unordered_map>
#include <vector>

#include "Geometry.h"

namespace eng {

class CachedLayer;
class Node;
class Renderer;
class Texture;

class CachedChildren {
  public:
    CachedChildren();
    ~CachedChildren();
    CachedChildren(const CachedChildren&) = delete;
    CachedChildren& operator=(const CachedChildren&) = delete;

    // Draws the parent's children in their order, and its own content between those below it
    // (negative depth) and the rest, with the parent's world transform and opacity.
    void visit(Node& parent, Renderer& renderer, const Affine& world, float opacity);

    // A picture this many frames unchanged joins a layer: what moves goes on being drawn on
    // its own, and a layer is not drawn again every other frame.
    static constexpr unsigned kStillFrames = 10;
    // Runs shorter than this are drawn picture by picture: a layer would cost as much.
    static constexpr size_t kFewestInLayer = 2;

  private:
    // How a picture child is drawn: all that its pixels depend on.
    struct Look {
        float transform[6] = {};
        float opacity = 0.0f;
        float width = 0.0f, height = 0.0f;
        const Texture* texture = nullptr;
        bool flipX = false, flipY = false;
        bool operator==(const Look& o) const;
    };
    // A child as the last frame saw it.
    struct Seen {
        const Node* node = nullptr;  // for finding it again only, never followed
        Look look;
        unsigned stillFrames = 0;
    };
    // A child in this frame's order (null node: the parent's own content).
    struct Entry {
        Node* node = nullptr;
        bool picture = false;  // a picture that a layer can hold
        Look look;
        unsigned stillFrames = 0;
        size_t runEnd = 0;   // for the first of a run: one past its last
        size_t segment = 0;  // for the first of a run: its segment in segments_
    };
    // A layer and the looks of the pictures it holds, in order.
    struct Segment {
        std::shared_ptr<CachedLayer> layer;
        std::vector<Look> looks;
        // Holds the pictures drawn into it, so a look's texture is never another one.
        std::vector<std::shared_ptr<Texture>> textures;
        bool used = false;
    };
    void collect(Node& parent, const Affine& world, float opacity);
    const Seen* seenBefore(const Node* node);
    // Marks runs of still pictures and finds the segment of each, new ones where none holds it.
    void findRuns();
    void drawRun(Renderer& renderer, Entry& first, const Affine& world, float opacity);

    std::vector<Entry> entries_;
    std::vector<Seen> seen_, nextSeen_;
    size_t seenCursor_ = 0;
    std::unordered_map<const Node*, size_t> seenIndex_;  // made only when the order changed
    bool seenIndexMade_ = false;
    std::vector<Segment> segments_, nextSegments_;
};

}  // namespace eng
