// The cat (character 1) and the dog (character 2): heads with their reactions and the
// bodies of the bath, the salon and the dress-up. Everything is drawn in design space.
#pragma once

#include "Draw.h"

enum class Species { Cat, Dog };

enum class Mood { Normal, Happy, Sad, Blow, Weird, Clean };

void drawHead(cairo_t* cr, Species s, Pt centre, Mood mood, int frame);

// A face picture's template parameter: species, mood and animation frame (0 or 1).
constexpr int faceParam(Species s, Mood m, int frame) {
    return int(s) * 100 + int(m) * 10 + frame;
}
inline Species faceSpecies(int param) {
    return Species(param / 100);
}
inline Mood faceMood(int param) {
    return Mood((param / 10) % 10);
}
inline int faceFrame(int param) {
    return param % 10;
}

// The character sitting in the bath tub (torso, arms, the tub's front).
void drawBathBody(cairo_t* cr, Species s);
// The character under a hairdresser's cape.
void drawSalonBody(cairo_t* cr, Species s);
// The whole standing character of the dress-up (head included).
void drawStandingCharacter(cairo_t* cr, Species s, Mood mood);

// Where a dress goes on the standing character.
struct DressFrame {
    double cx, neckY, shoulderHalf, waistY, waistHalf, hemY, hemHalf, hipY;
};
DressFrame dressFrame(Species s);

Rgb furColor(Species s);
