// Home's card of a kept make-over: the frame its small picture sits in.
#pragma once

#include "Picture.h"

// A white card with a sky-blue edge and a green round badge with a play arrow at its corner;
// the middle is left for the picture.
void drawContinueCard(cairo_t* cr, const DrawContext& ctx);
