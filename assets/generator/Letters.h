// Our own rounded stroke letters for the few words the pictures carry (the title, PLAY,
// START), so the package needs no font and comes out the same on every machine.
#pragma once

#include "Draw.h"

// Draws the word centred on (cx, cy), capitals of the given height, each letter in the
// next colour of the list (cycling), with a dark outline and a white shine.
void drawWord(cairo_t* cr, const char* word, double cx, double cy, double height,
              const std::vector<Rgb>& colours, double bounce = 0.0);
double wordWidth(const char* word, double height);
