/*
 * Draws a node's children in order, replacing runs of unchanged pictures with layers kept from
 * earlier frames. Each visit lists the visible children with their looks, marks the runs, then
 * draws the list from front to back. Two pairs of lists carry state from frame to frame: what was
 * seen, and the layers with the looks they hold. Whatever a frame does not carry over to the new
 * lists is dropped at its end, so the passes must run in this order once per frame.
 */
#include "CachedChildren.h"

#include <algorithm>

#include "CachedLayer.h"
#include "Node.h"
#include "Renderer.h"
#include "Sprite.h"

namespace eng {

namespace {

constexpr size_t kNoSegment = size_t(-1);

}  // namespace

// Floats are compared exactly, so the slightest movement counts as a change.
bool CachedChildren::Look::operator==(const Look& o) const {
    return std::equal(std::begin(transform), std::end(transform), std::begin(o.transform)) &&
           opacity == o.opacity && width == o.width && height == o.height && texture == o.texture &&
           flipX == o.flipX && flipY == o.flipY;
}

CachedChildren::CachedChildren() = default;
CachedChildren::~CachedChildren() = default;

namespace {

// A picture child that a layer can hold: a sprite of its own (no children) whose picture is
// there, blended the usual way (the one a premultiplied layer gives back exactly).
bool layerPicture(const Node& node, const Sprite*& sprite) {
    // The kind is tested before the cast to Sprite below, which would be invalid for another node.
    if (node.kind() != NodeKind::Sprite || !node.children().empty()) return false;
    sprite = static_cast<const Sprite*>(&node);
    const Texture* texture = sprite->texture().get();
    return texture && !texture->waitsForPixels() && sprite->blendFunc() == BlendFunc{};
}

}  // namespace

void CachedChildren::visit(Node& parent, Renderer& renderer, const Affine& world, float opacity) {
    collect(parent, world, opacity);
    findRuns();
    for (size_t i = 0; i < entries_.size();) {
        Entry& e = entries_[i];
        if (!e.node) {
            parent.draw(renderer, world, opacity);
            ++i;
        } else if (e.runEnd > i) {
            // drawRun covers every entry of the run, so the loop jumps to its end. Entries outside
            // a run keep runEnd at 0 and are visited one by one.
            drawRun(renderer, e, world, opacity);
            i = e.runEnd;
        } else {
            e.node->visit(renderer, world, opacity);
            ++i;
        }
    }
    // Layers no run matched go with their pictures' holds.
    segments_.swap(nextSegments_);
    nextSegments_.clear();
    seen_.swap(nextSeen_);
    nextSeen_.clear();
}

void CachedChildren::collect(Node& parent, const Affine& world, float opacity) {
    entries_.clear();
    nextSeen_.clear();
    seenCursor_ = 0;
    seenIndexMade_ = false;
    bool ownAdded = false;
    for (Node* kid : parent.children()) {
        // Relies on children being sorted by depth: the parent's content goes before the first
        // child at 0 or above, even an invisible one. Depths -1, 0, 2 give child, parent, child,
        // child.
        if (!ownAdded && kid->z() >= 0) {
            entries_.emplace_back();
            ownAdded = true;
        }
        if (!kid->visible()) continue;  // draws nothing, so it parts no run
        Entry e;
        e.node = kid;
        const Sprite* sprite = nullptr;
        e.picture = layerPicture(*kid, sprite);
        if (e.picture) {
            const Affine t = world.concat(kid->nodeToParentTransform());
            const float values[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
            std::copy(std::begin(values), std::end(values), e.look.transform);
            // As the child's visit works it out.
            e.look.opacity = opacity * static_cast<float>(kid->opacity()) / 255.0f;
            e.look.width = kid->contentSize().width;
            e.look.height = kid->contentSize().height;
            e.look.texture = sprite->texture().get();
            e.look.flipX = kid->flipX();
            e.look.flipY = kid->flipY();
            const Seen* before = seenBefore(kid);
            // The first sight of a look counts 0, so a picture is still from the 11th equal frame
            // in a row. The cap keeps the count from growing without end.
            e.stillFrames = before && before->look == e.look
                                ? std::min(before->stillFrames + 1, kStillFrames)
                                : 0;
            nextSeen_.push_back({kid, e.look, e.stillFrames});
        }
        entries_.push_back(e);
    }
    // With no children, or only children below the parent, its own content comes last.
    if (!ownAdded) entries_.emplace_back();
}

// Finds last frame's record. With A, B, C, D then and A, C, D now, A matches at the cursor, C
// needs the index, and the cursor then stands at D, which matches directly again.
const CachedChildren::Seen* CachedChildren::seenBefore(const Node* node) {
    // Mostly the children come in the order of the last frame.
    if (seenCursor_ < seen_.size() && seen_[seenCursor_].node == node) return &seen_[seenCursor_++];
    if (!seenIndexMade_) {
        seenIndex_.clear();
        for (size_t k = 0; k < seen_.size(); ++k) seenIndex_[seen_[k].node] = k;
        seenIndexMade_ = true;
    }
    const auto it = seenIndex_.find(node);
    if (it == seenIndex_.end()) return nullptr;
    seenCursor_ = it->second + 1;
    return &seen_[it->second];
}

void CachedChildren::findRuns() {
    for (Segment& s : segments_) s.used = false;
    // The parent's own content has no node, so it always ends a run.
    const auto still = [this](size_t k) {
        return entries_[k].node && entries_[k].picture && entries_[k].stillFrames >= kStillFrames;
    };
    size_t cursor = 0;  // runs come in the order of the segments that hold them
    for (size_t i = 0; i < entries_.size();) {
        if (!still(i)) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < entries_.size() && still(end)) ++end;
        if (end - i >= kFewestInLayer) {
            Entry& first = entries_[i];
            first.runEnd = end;
            first.segment = kNoSegment;
            for (size_t n = 0; n < segments_.size() && first.segment == kNoSegment; ++n) {
                // The search starts after the last match and wraps round: with three segments and
                // cursor 1 it tries 1, 2, 0.
                const size_t k = (cursor + n) % segments_.size();
                Segment& s = segments_[k];
                // A segment serves one run per frame and must match it in length and in every
                // look; a run that gained or lost a picture gets a new drawing.
                if (s.used || s.looks.size() != end - i) continue;
                bool same = true;
                for (size_t m = 0; m < s.looks.size() && same; ++m)
                    same = s.looks[m] == entries_[i + m].look;
                if (!same) continue;
                s.used = true;
                first.segment = k;
                cursor = k + 1;
            }
        }
        i = end;
    }
}

void CachedChildren::drawRun(Renderer& renderer, Entry& first, const Affine& world, float opacity) {
    // first must be an element of entries_, since its index comes from its address; the list must
    // not change while runs are drawn.
    const size_t begin = size_t(&first - entries_.data()), end = first.runEnd;
    Segment segment;
    if (first.segment != kNoSegment) {
        segment = std::move(segments_[first.segment]);
        // The looks still match, but the renderer may have lost the layer's pixels; the same layer
        // is then filled again below.
        if (renderer.holdsPixels(*segment.layer)) {
            renderer.drawCachedLayer(segment.layer);
            nextSegments_.push_back(std::move(segment));
            return;
        }
    } else {
        // The picture of a layer that no run holds any more is drawn over.
        for (Segment& s : segments_) {
            // A used segment belongs to another run of this frame, and one without a layer has
            // already given it away.
            if (s.used || !s.layer) continue;
            segment.layer = std::move(s.layer);
            break;
        }
        if (!segment.layer) segment.layer = std::make_shared<CachedLayer>();
    }
    segment.looks.clear();
    segment.textures.clear();
    for (size_t k = begin; k < end; ++k) {
        const Entry& e = entries_[k];
        segment.looks.push_back(e.look);
        const auto& texture = static_cast<const Sprite*>(e.node)->texture();
        // Only neighbours are compared: textures A, A, B, A are held as A, B, A.
        if (segment.textures.empty() || segment.textures.back() != texture)
            segment.textures.push_back(texture);
    }
    const bool intoLayer = renderer.beginCachedLayer(*segment.layer);
    for (size_t k = begin; k < end; ++k) entries_[k].node->visit(renderer, world, opacity);
    // The children have been visited in either case. Without a layer the segment is dropped here,
    // so the run is tried afresh next frame.
    if (!intoLayer) return;
    renderer.endCachedLayer(*segment.layer);
    renderer.drawCachedLayer(segment.layer);
    nextSegments_.push_back(std::move(segment));
}

}  // namespace eng
