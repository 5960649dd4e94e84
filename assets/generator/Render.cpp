#include "Render.h"

#include "JpegWriter.h"
#include "PngWriter.h"

cairo_surface_t* renderPicture(const Picture& picture) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* cr = cairo_create(surface);
    // Picture centre at the origin, one unit per point, y up like the game's design space.
    cairo_translate(cr, picture.width / 2.0, picture.height / 2.0);
    cairo_scale(cr, 1.0, -1.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    picture.draw(cr, picture.context);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

bool writePicture(const Picture& picture, cairo_surface_t* surface, const std::string& path) {
    if (picture.jpeg) return writeJpeg(surface, path, 90);
    return writePng(surface, path);
}
