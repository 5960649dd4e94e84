// The confirmation of a shared picture: what a child sees once the picture has its copy.
#pragma once

#include "Picture.h"

// A little framed picture (sky, sun, a green hill) with a green tick badge on its corner.
void drawShareCopied(cairo_t* cr, const DrawContext& ctx);
