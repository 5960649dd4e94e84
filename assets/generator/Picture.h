// One row of the picture table and the concrete pictures it expands to.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

// Handed to a template while it draws one picture. The cairo context is set up with the
// picture's centre at (0, 0), one unit per point, y up.
struct DrawContext {
    int index;    // family member number (or the row's fixed number)
    int param;    // the row's template parameter
    double x, y;  // design point where the game places the picture's centre
    int width, height;
};

using DrawFn = void (*)(cairo_t*, const DrawContext&);

struct PictureRow {
    const char* pattern;  // file name; "%d" marks a numbered family
    int first, last;      // family members first..last (a single name uses first as its index)
    int width, height;
    double x, y;         // design point of the picture's centre where it is placed, 0,0 if free
    const char* source;  // template name for the manifest
    DrawFn draw;
    int param;
};

struct Picture {
    std::string name;
    int width, height;
    double x, y;
    std::string source;
    DrawFn draw;
    DrawContext context;
    bool jpeg;
};

// The whole package's pictures, expanded from the table.
std::vector<Picture> allPictures();

// Moves the drawing from picture-centred space into design space.
void toDesignSpace(cairo_t* cr, const DrawContext& ctx);
