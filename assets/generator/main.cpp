// Generates the game's picture and sound package:
//   fangcoif_asset_generator --out DIR [--contact-sheet DIR]
// and the desktop icon in a hicolor theme tree:
//   fangcoif_asset_generator --icons DIR
// Pictures are drawn in parallel; the output is the same byte for byte on every run.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ContactSheet.h"
#include "DesktopIcon.h"
#include "Manifest.h"
#include "OggWriter.h"
#include "Picture.h"
#include "Render.h"
#include "Sounds.h"

namespace {

struct Options {
    std::string out;
    std::string contactSheet;
    std::string icons;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            o.out = argv[++i];
        else if (!std::strcmp(argv[i], "--contact-sheet") && i + 1 < argc)
            o.contactSheet = argv[++i];
        else if (!std::strcmp(argv[i], "--icons") && i + 1 < argc)
            o.icons = argv[++i];
        else
            return false;
    }
    // The icons are made on their own, the package with its contact sheet.
    return o.icons.empty() ? !o.out.empty() : o.out.empty() && o.contactSheet.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        std::fprintf(stderr, "usage: %s --out DIR [--contact-sheet DIR] | --icons DIR\n", argv[0]);
        return 2;
    }
    if (!opt.icons.empty()) return writeDesktopIcons(opt.icons, "org.fangcoif.Fangcoif") ? 0 : 1;
    std::filesystem::create_directories(opt.out);
    if (!opt.contactSheet.empty()) std::filesystem::create_directories(opt.contactSheet);

    const std::vector<Picture> pictures = allPictures();
    const bool keep = !opt.contactSheet.empty();
    std::vector<cairo_surface_t*> surfaces(pictures.size(), nullptr);
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};

    // Sounds take about as long as a share of the pictures: synthesise them alongside.
    std::vector<Sound> sounds;
    std::thread soundThread([&] {
        sounds = allSounds();
        for (const Sound& s : sounds)
            if (!writeOgg(s, opt.out + "/" + s.file)) {
                std::fprintf(stderr, "cannot write %s\n", s.file.c_str());
                ++failures;
            }
    });

    auto worker = [&] {
        for (size_t i; (i = next++) < pictures.size();) {
            cairo_surface_t* surface = renderPicture(pictures[i]);
            if (!writePicture(pictures[i], surface, opt.out + "/" + pictures[i].name)) {
                std::fprintf(stderr, "cannot write %s\n", pictures[i].name.c_str());
                ++failures;
            }
            if (keep)
                surfaces[i] = surface;
            else
                cairo_surface_destroy(surface);
        }
    };
    unsigned n = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < n; ++t) workers.emplace_back(worker);
    for (std::thread& t : workers) t.join();
    soundThread.join();

    if (failures == 0 && !writeManifest(opt.out, pictures, sounds)) {
        std::fprintf(stderr, "cannot write the manifest\n");
        ++failures;
    }
    if (keep) {
        SurfaceMap byName;
        for (size_t i = 0; i < pictures.size(); ++i) byName[pictures[i].name] = surfaces[i];
        for (const std::string& page : writeContactSheet(opt.contactSheet, pictures, byName))
            std::printf("%s\n", page.c_str());
        for (cairo_surface_t* s : surfaces) cairo_surface_destroy(s);
    }
    std::printf("%zu pictures, %zu sounds in %s\n", pictures.size(), sounds.size(),
                opt.out.c_str());
    return failures == 0 ? 0 : 1;
}
