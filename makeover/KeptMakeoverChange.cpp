/*
 * Compares two make-overs field by field and stops at the first difference. Small predicates for
 * hair, dress and hats feed the one function callers use, and none of them changes what it
 * compares. Floats are matched exactly, with no tolerance, so the slightest turn of a strand
 * counts as a change.
 */
#include "makeover/KeptMakeoverChange.h"

#include <algorithm>
#include <iterator>

namespace {

// One N for both arrays makes the compiler insist on equal lengths, which this form of std::equal
// relies on.
template <typename T, size_t N>
bool sameArray(const T (&a)[N], const T (&b)[N]) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

bool sameHair(const HairModel& a, const HairModel& b) {
    return sameArray(a.Character_HairStyle, b.Character_HairStyle) &&
           sameArray(a.Character_HairColor, b.Character_HairColor) &&
           sameArray(a.Character_HairRotate, b.Character_HairRotate) &&
           sameArray(a.Character_HairScaleX, b.Character_HairScaleX) &&
           sameArray(a.Character_HairScaleY, b.Character_HairScaleY);
}

bool sameDress(const DressState& a, const DressState& b) {
    return a.cat_dressup_dress == b.cat_dressup_dress &&
           a.cat_dressup_sunglass == b.cat_dressup_sunglass &&
           a.cat_dressup_background == b.cat_dressup_background &&
           a.cat_dressup_toy == b.cat_dressup_toy && a.cat_dressup_scaf == b.cat_dressup_scaf &&
           a.cat_dressup_shoes == b.cat_dressup_shoes;
}

bool sameHat(const KeptHat& a, const KeptHat& b) {
    return a.picture == b.picture && a.x == b.x && a.y == b.y && a.rotation == b.rotation &&
           a.tag == b.tag;
}

}  // namespace

// Live strands are compared only when both sides have them. Hats must match in number and order
// too, since their order is the drawing order.
bool keepsTheSame(const KeptMakeover& a, const KeptMakeover& b) {
    return a.character == b.character && a.scene == b.scene &&
           a.Level_Maintain == b.Level_Maintain && sameHair(a.hair, b.hair) &&
           a.hasLiveStrands == b.hasLiveStrands &&
           (!a.hasLiveStrands || sameHair(a.liveStrands, b.liveStrands)) &&
           sameDress(a.dress, b.dress) &&
           std::equal(a.hats.begin(), a.hats.end(), b.hats.begin(), b.hats.end(), sameHat) &&
           a.bathState == b.bathState && a.creamMask.samePicture(b.creamMask);
}
