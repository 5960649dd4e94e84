#include "DesktopIcon.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>

#include "Characters.h"
#include "Draw.h"
#include "PngWriter.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256, 512};
// The drawing's own units; every size is this scaled.
constexpr double kSide = 1024;

// Draws the icon into a side x side square with its centre at (0, 0), y up.
void drawIcon(cairo_t* cr, double pixels) {
    // A small icon has too few pixels for whiskers and stripes to read: the heads fill more of
    // the tile there and the tile's rim is thicker, so two faces and their ears still show.
    const bool small = pixels <= 32;
    const double margin = small ? 8 : 48;
    const double tile = kSide - 2 * margin;
    roundRectPath(cr, -tile / 2, -tile / 2, tile, tile, tile * 0.22);
    // A cool tile, so the tan dog and the lilac cat stand out from it at any size.
    setVerticalGradient(cr, tile / 2, hex(0x6FD6E8), -tile / 2, hex(0x2F8FB5));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x1D5F7A));
    cairo_set_line_width(cr, small ? 56 : 20);
    cairo_stroke(cr);

    // The heads are about 400 units across their ears; the dog stands a little behind.
    const double scale = small ? 1.3 : 1.12;
    const struct {
        Species species;
        Pt at;
    } heads[] = {{Species::Dog, {-210, 50}}, {Species::Cat, {210, -30}}};
    for (const auto& head : heads) {
        cairo_save(cr);
        cairo_translate(cr, head.at.x, head.at.y);
        cairo_scale(cr, scale, scale);
        // A dark rim round each face where a pixel holds more than its outline would.
        if (small) {
            ellipsePath(cr, 0, -5, 200, 185);
            fillOnly(cr, kInk);
        }
        drawHead(cr, head.species, {0, 0}, Mood::Happy, 0);
        cairo_restore(cr);
    }
}

void prepare(cairo_t* cr, double pixels) {
    cairo_scale(cr, pixels / kSide, pixels / kSide);
    cairo_translate(cr, kSide / 2, kSide / 2);
    cairo_scale(cr, 1.0, -1.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

bool made(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) std::fprintf(stderr, "cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace

bool writeDesktopIcons(const std::string& dir, const std::string& name) {
    bool ok = true;
    for (int size : kSizes) {
        const std::filesystem::path folder = std::filesystem::path(dir) /
                                             (std::to_string(size) + "x" + std::to_string(size)) /
                                             "apps";
        if (!made(folder)) return false;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        prepare(cr, size);
        drawIcon(cr, size);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const std::string path = (folder / (name + ".png")).string();
        if (!writePng(surface, path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ok = false;
        }
        cairo_surface_destroy(surface);
    }
    const std::filesystem::path folder = std::filesystem::path(dir) / "scalable" / "apps";
    if (!made(folder)) return false;
    const std::string path = (folder / (name + ".svg")).string();
    // The scalable icon is drawn as a large one.
    cairo_surface_t* svg = cairo_svg_surface_create(path.c_str(), 256, 256);
    cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(svg);
    prepare(cr, 256);
    drawIcon(cr, kSide);
    cairo_destroy(cr);
    cairo_surface_finish(svg);
    if (cairo_surface_status(svg) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(),
                     cairo_status_to_string(cairo_surface_status(svg)));
        ok = false;
    }
    cairo_surface_destroy(svg);
    return ok;
}
