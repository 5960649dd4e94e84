/*
 * Writes PNG sheets for looking over the generated pictures: grids of labelled thumbnails, and
 * mock-ups of whole screens. writeContactSheet drives it, passing the pictures to page in groups
 * and then calling each preview. A preview creates a surface, puts named pictures on it through
 * Stage from back to front, and hands it to write, which saves and frees it. The surface map is
 * only read; a preview leaves out a name the map lacks, but page needs all of its names there.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Layout.h"

namespace {

// Six by five cells make 30 pictures on a page of 1260 x 950 pixels.
const int kCols = 6, kRows = 5, kCellW = 210, kCellH = 190;

// Two greys make the transparent parts of a picture visible. The last square of a row or column is
// cut to what remains: a width of 25 gives squares of 10, 10 and 5.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    for (int i = 0; i * 10 < w; ++i)
        for (int j = 0; j * 10 < h; ++j) {
            double c = ((i + j) % 2) ? 0.86 : 0.96;
            cairo_set_source_rgb(cr, c, c, c);
            cairo_rectangle(cr, x + i * 10, y + j * 10, std::min(10.0, w - i * 10),
                            std::min(10.0, h - j * 10));
            cairo_fill(cr);
        }
}

// Takes at most kCols * kRows items; a 31st would land in a sixth row, below the surface. Each
// name must be in s, since at throws for a missing key.
void page(const std::string& path, const std::vector<const Picture*>& items, const SurfaceMap& s) {
    cairo_surface_t* out =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCols * kCellW, kRows * kCellH);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (size_t k = 0; k < items.size(); ++k) {
        const Picture& p = *items[k];
        double x0 = (k % kCols) * kCellW + 5, y0 = (k / kCols) * kCellH + 5;
        double bw = kCellW - 10, bh = kCellH - 40;
        checkerboard(cr, x0, y0, bw, bh);
        // The 1.0 keeps small pictures at their real size. A 1024 x 768 picture gets 200 / 1024 =
        // 150 / 768, about 0.195, and fills the box; a 100 x 50 one is only centred.
        double sc = std::min({bw / p.width, bh / p.height, 1.0});
        cairo_save(cr);
        cairo_translate(cr, x0 + (bw - p.width * sc) / 2, y0 + (bh - p.height * sc) / 2);
        cairo_scale(cr, sc, sc);
        cairo_set_source_surface(cr, s.at(p.name), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.2);
        cairo_set_font_size(cr, 10.5);
        cairo_move_to(cr, x0, y0 + bh + 14);
        cairo_show_text(cr, p.name.c_str());
        char size[64];
        std::snprintf(size, sizeof size, "%d x %d  (%s)", p.width, p.height, p.source.c_str());
        cairo_move_to(cr, x0, y0 + bh + 28);
        cairo_show_text(cr, size);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(out, path.c_str());
    cairo_surface_destroy(out);
}

// Draws a packaged picture the way the engine does: anchor, rotation (clockwise), scales.
struct Stage {
    cairo_t* cr;
    const SurfaceMap& s;
    // x and y place the anchor on a screen 768 high with y upwards. ax and ay are fractions of the
    // picture counted from its lower left corner, so ay = 0 is the bottom edge. Rotation and
    // scales act around the anchor.
    void put(const std::string& name, double x, double y, double ax = 0.5, double ay = 0.5,
             double rotDeg = 0, double sx = 1, double sy = 1, double alpha = 1) {
        auto it = s.find(name);
        if (it == s.end()) return;
        cairo_surface_t* img = it->second;
        double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        cairo_save(cr);
        // Cairo applies these steps to the picture in reverse: anchor to the origin, scale, turn,
        // then move into place. Cairo's y grows downwards, hence 768 - y and the clockwise angle.
        // A centred 100 x 50 picture at 512, 384 gets its top left corner at 462, 359.
        cairo_translate(cr, x, 768 - y);
        cairo_rotate(cr, rotDeg * M_PI / 180);
        cairo_scale(cr, sx, sy);
        cairo_translate(cr, -ax * w, -(1 - ay) * h);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }
};

// Takes over out and destroys it after saving, so callers must not use the surface again.
std::string write(const std::string& folder, const std::string& name, cairo_surface_t* out) {
    std::string path = folder + "/" + name;
    cairo_surface_write_to_png(out, path.c_str());
    cairo_surface_destroy(out);
    return path;
}

std::string previewBath(const std::string& folder, const SurfaceMap& s, bool cat) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    cairo_t* cr = cairo_create(out);
    Stage st{cr, s};
    st.put("bg_bath_ipad.png", 512, 384);
    st.put(cat ? "Bathroom_Characters_1_body.png" : "bathroom_character_3_body.png", 592,
           cat ? 180 : 145);
    st.put(cat ? "Bathroom_Characters_1_I_pad_0006_normal.png" : "Bathroom_Characters_2_normal.png",
           592, cat ? 480 : 450);
    st.put(cat ? "character1_mask3.png" : "character2_mask1.png", cat ? 591 : 588, cat ? 480 : 446);
    st.put("Cat_Dry_Hair_bath_ipad.png", 592, 599);
    // Centres of the foam clusters, an arc from left to right. Row i belongs to picture i + 1, so
    // the rows must keep the order of the numbered names.
    const double foam[7][2] = {{408, 538}, {448, 613}, {505, 652}, {594, 670},
                               {696, 652}, {765, 570}, {816, 514}};
    for (int i = 0; i < 7; ++i)
        st.put("shampoo_anim" + std::to_string(i + 1) + "_bath_ipad.png", foam[i][0], foam[i][1],
               0.5, 0.5, 0, 1, 1, 0.6);
    st.put("Shower_Animation1_ipad.png", 593, 514);
    st.put("Noisdrop_bath_ipad.png", 605, cat ? 445 : 390, 0.5, 0.5, 0, 0.5, 0.5);
    st.put("valv_bath_ipad.png", 230, 481);
    st.put("bubble_bath_ipad.png", 245, 250);
    st.put("bubble_bath_ipad.png", 850, 330);
    st.put("hand_bath_ipad.png", 604, 675);
    st.put("shampoobotle_bath_ipad.png", 150, 334, 0.5, 0.5, 45);
    st.put("Hair_Cleaner_bath_ipad.png", 210, 131);
    st.put("tissue_move_bath_ipad.png", 875, 100);
    // Positions are kept as text so that one array can hold names and numbers; atof converts them
    // in the loop below.
    const char* buttons[][3] = {
        {"home_bath_ipad.png", "57", "724"},     {"hairsalon_bath_ipad.png", "852", "724"},
        {"dressup_bath_ipad.png", "967", "724"}, {"shower_bath_ipad.png", "32", "534"},
        {"shampoo_bath_ipad.png", "57", "334"},  {"towel_bath_ipad.png", "57", "114"},
        {"cream1_bath_ipad.png", "967", "534"},  {"cream2_bath_ipad.png", "967", "334"},
        {"tissue_bath_ipad.png", "967", "114"}};
    for (auto& b : buttons) st.put(b[0], std::atof(b[1]), std::atof(b[2]));
    cairo_destroy(cr);
    return write(folder, cat ? "preview_bath_cat.png" : "preview_bath_dog.png", out);
}

std::string previewSalon(const std::string& folder, const SurfaceMap& s, bool cat) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    cairo_t* cr = cairo_create(out);
    Stage st{cr, s};
    st.put("play_bg_ipad.png", 512, 384);
    st.put("play_home_ipad.png", 52, 714);
    st.put("play_bathtub_ipad.png", 832, 714, 0.5, 0.5, 0, 1.15, 1.15);
    st.put("play_dressup_ipad.png", cat ? 312 : 712, 714, 0.5, 0.5, 0, 1.15, 1.15);
    const char* tools[] = {"comb_ipad.png",    "blowdryer_ipad.png", "sciccer_ipad.png",
                           "hairoil_ipad.png", "roller_ipad.png",    "stright_ipad.png"};
    const double toolAt[6][2] = {{86, 630}, {71, 540}, {86, 414}, {81, 300}, {86, 154}, {86, 43}};
    for (int i = 0; i < 6; ++i) st.put(tools[i], toolAt[i][0], toolAt[i][1]);
    const double rowY[6] = {655, 540, 425, 308, 191, 75};
    // Fills three columns row by row. Colour 5 gives (5 - 1) % 3 = 1 and (5 - 1) / 3 = 1, so it
    // stands at 950, 540.
    for (int k = 1; k <= 18; ++k)
        st.put("Color" + std::to_string(k) + "_ipad.png", 900 + 50 * ((k - 1) % 3),
               rowY[(k - 1) / 3]);
    st.put(cat ? "Hairsalon_Characters_body1.png" : "Hairsalon_character2_body.png",
           cat ? 494 : 510, cat ? 10 : 70);
    st.put(cat ? "Hairsalon_Characters_happy1.png" : "Hairsalon_character2_happy2.png", 512, 330);
    st.put("Cat_Head_Crop.png", 512, 459, 0.5, 0.5, 0, 1, 1, 0.25);
    std::vector<int> order;
    // Roots 86 to 94 are drawn before 0 to 85 and so lie underneath in each pass. kRoots must hold
    // at least 95 entries.
    for (int i = 86; i < 95; ++i) order.push_back(i);
    for (int i = 0; i < 86; ++i) order.push_back(i);
    // A made-over head: a spread of colours, curls and cut lengths, combed outwards.
    auto colourOf = [](int i) { return i % 19; };
    for (int i : order) {
        int c = colourOf(i);
        st.put(c == 0 ? "cat_shorthair_ipad.png" : "Short_Hair" + std::to_string(c) + "_ipad.png",
               layout::kRoots[i].x, layout::kRoots[i].y);
    }
    for (int i : order) {
        int c = colourOf(i);
        bool curly = i % 3 == 0;
        // Colour 0 has names without a number, so it is chosen apart. Root 20 has colour 1 and is
        // not curly, as 20 % 3 = 2, which gives Character_Hair1_ipad.png.
        std::string name = c == 0 ? (curly ? "cat_CurltHair_ipad.png" : "cat_hair_ipad.png")
                                  : (curly ? "Character_CurlyHair" : "Character_Hair") +
                                        std::to_string(c) + "_ipad.png";
        double dx = layout::kRoots[i].x - 514, dy = layout::kRoots[i].y - 380;
        // With dx first, atan2 measures clockwise from straight up, as put expects. A root
        // directly above 514, 380 stays upright; one directly to the right gives 90 degrees,
        // reduced to 72 by the factor 0.8.
        double rot = std::atan2(dx, dy) * 180 / M_PI * 0.8;
        double len = 0.3 + 0.1 * (i % 8);
        // The bottom edge is the anchor, so turning and stretching leave the root in place. The
        // length runs from 0.3 to 1.0 and repeats after eight roots.
        st.put(name, layout::kRoots[i].x, layout::kRoots[i].y, 0.5, 0.0, rot, 1, len);
    }
    st.put("star_animation1.png", 700, 600);
    cairo_destroy(cr);
    return write(folder, cat ? "preview_salon_cat.png" : "preview_salon_dog.png", out);
}

std::string previewDressup(const std::string& folder, const SurfaceMap& s, bool cat) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    cairo_t* cr = cairo_create(out);
    Stage st{cr, s};
    st.put(cat ? "Background1_character_ipad.jpg" : "dressup_bg_ipad.png", 512, 384);
    st.put("dressup_home_ipad.png", 62, 714);
    st.put("dressup_haircut_ipad.png", 962, 734);
    st.put("dressup_bathroom_ipad.png", 832, 734);
    for (double y : {530, 380, 230, 80}) st.put("dressup_btn_ipad.png", 102, y);
    st.put("dressup_hat_ipad.png", 82, 594);
    st.put("dressup_sunglass_ipad.png", 82, 424);
    st.put("dressup_backgrounds_ipad.png", 82, 284);
    st.put("dressup_dress_ipad.png", 82, 154);
    st.put("dressup_pannel_ipad.png", 948, 324);
    const double slotY[5] = {555, 445, 335, 225, 115};
    for (int i = 0; i < 5; ++i)
        st.put(cat ? "button_Hairsalon_Characters1_top" + std::to_string(i + 1) + ".png"
                   : "button_hairsalon_char2_dress" + std::to_string(i + 1) + ".png",
               955, slotY[i]);
    st.put("dressup_down_ipad.png", 945, 30);
    st.put("dressup_up_ipad.png", 945, 634);
    st.put("dressup_base_ipad.png", 512, 54);
    // The dress below is put at this same point, so the two must be moved together.
    st.put(cat ? "Happy_Characters_1.png" : "dressup_character_full.png", 517, cat ? 200 : 230);
    std::vector<int> order;
    for (int i = 86; i < 95; ++i) order.push_back(i);
    for (int i = 0; i < 86; ++i) order.push_back(i);
    for (int i : order)
        st.put("Short_Hair" + std::to_string(cat ? 12 : 7) + "_ipad.png", layout::kRoots[i].x,
               layout::kRoots[i].y);
    for (int i : order) {
        double dx = layout::kRoots[i].x - 514, dy = layout::kRoots[i].y - 380;
        double rot = std::atan2(dx, dy) * 180 / M_PI;
        st.put("Character_CurlyHair" + std::to_string(cat ? 12 : 7) + "_ipad.png",
               layout::kRoots[i].x, layout::kRoots[i].y, 0.5, 0.0, rot, 1, 0.5);
    }
    st.put(cat ? "character1_Dress3.png" : "Hairsalon_character2_dress6.png", 517, cat ? 200 : 230);
    st.put(cat ? "Hairsalon_Characters_spec2.png" : "Hairsalon_character2_eyeglasses4.png",
           cat ? 515 : 516, cat ? 360 : 326);
    st.put("toy0_character_ipad.png", 770, 75);
    st.put("shoes0_character_ipad.png", 516, 43);
    st.put(cat ? "hairband1_character_ipad.png" : "hairband10_character_ipad.png", 512, 590);
    st.put("ClipArt_uppannel.png", 575, 710);
    st.put("ClipArt_delete.png", 585, 710);
    st.put("ClipArt_rotateleft.png", 455, 710);
    st.put("ClipArt_rotateright.png", 705, 710);
    cairo_destroy(cr);
    return write(folder, cat ? "preview_dressup_cat.png" : "preview_dressup_dog.png", out);
}

// Shows two screens side by side. The right one's x values are shifted by 1024, so its background
// centre is 1024 + 512 = 1536.
std::string previewShell(const std::string& folder, const SurfaceMap& s) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2048, 768);
    cairo_t* cr = cairo_create(out);
    Stage st{cr, s};
    st.put("Main-Screen.png", 512, 384);
    st.put("start_ipad.png", 822, 224);
    st.put("set_5.png", 280, 650, 0.5, 0.5, 0, 0.8, 1);
    st.put("set_3.png", 380, 650, 0.5, 0.5, 0, 0.8, 1);
    st.put("Background-2.png", 1536, 384);
    st.put("Home.png", 1024 + 752, 664);
    st.put("Character-1.png", 1024 + 250, 340);
    st.put("Character-2.png", 1024 + 710, 300);
    cairo_destroy(cr);
    return write(folder, "preview_home_and_selection.png", out);
}

}  // namespace

// Returns the paths in the order of writing: sheets, the cat's three previews, the dog's three,
// then the shell. 65 pictures give three sheets, the last with 5, and ten paths in all. With no
// pictures the previews are still written.
std::vector<std::string> writeContactSheet(const std::string& folder,
                                           const std::vector<Picture>& pictures,
                                           const SurfaceMap& surfaces) {
    std::vector<std::string> written;
    const size_t perPage = kCols * kRows;
    for (size_t start = 0, n = 1; start < pictures.size(); start += perPage, ++n) {
        std::vector<const Picture*> items;
        for (size_t i = start; i < std::min(pictures.size(), start + perPage); ++i)
            items.push_back(&pictures[i]);
        char name[64];
        std::snprintf(name, sizeof name, "/contact_sheet_%02zu.png", n);
        page(folder + name, items, surfaces);
        written.push_back(folder + name);
    }
    for (bool cat : {true, false}) {
        written.push_back(previewBath(folder, surfaces, cat));
        written.push_back(previewSalon(folder, surfaces, cat));
        written.push_back(previewDressup(folder, surfaces, cat));
    }
    written.push_back(previewShell(folder, surfaces));
    return written;
}
