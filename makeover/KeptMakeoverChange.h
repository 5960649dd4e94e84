#pragma once
// Whether a make-over scene shows something new since its last keep: a keep that finds nothing
// changed draws no picture and writes nothing.
#include "makeover/KeptMakeover.h"

// Whether a and b hold the same make-over: every field but the card's picture is equal, and
// their cream masks are one picture (the bath hands its mask over again until a stamp changes
// it).
bool keepsTheSame(const KeptMakeover& a, const KeptMakeover& b);
