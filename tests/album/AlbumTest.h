#pragma once
// Shared set-up of the album's scene tests: the game launched in this process on a folder of
// its own, photos put into its album, and the places of the camera and the album's buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "photos/PhotoAlbum.h"
#include "tests/shell/ShellTest.h"

namespace album_test {

using shell_test::countLog;
using shell_test::findLog;
using shell_test::findNode;
using shell_test::json;

// Where the extras are, in design points: they are not in the dump's node list.
constexpr const char* kTapCamera = "tap 190 714\n";
constexpr const char* kTapAlbumSpot = "tap 300 714\n";
constexpr const char* kTapHomeAlbum = "tap 480 650\n";

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A picture of the photo's size, one colour a photo, so each tells itself apart.
inline eng::Image colouredPhoto(int i) {
    eng::Image image(1024, 768);
    for (size_t p = 0; p < image.pixels().size(); p += 4) {
        image.pixels()[p] = static_cast<uint8_t>(20 * i);
        image.pixels()[p + 1] = static_cast<uint8_t>(255 - 20 * i);
        image.pixels()[p + 2] = 128;
        image.pixels()[p + 3] = 255;
    }
    return image;
}

class AlbumTest : public shell_test::ShellTest {
  protected:
    std::string writable() const { return folder_ + "/"; }
    std::vector<std::string> photos() const { return PhotoAlbum(writable()).photos(); }
    // Puts count photos into the album, oldest first; their names, newest first.
    std::vector<std::string> putPhotos(int count) {
        int64_t stamp = 1700000000000;
        PhotoAlbum album(writable(), [&stamp] { return stamp; });
        for (int i = 0; i < count; ++i, stamp += 1000) EXPECT_TRUE(album.add(colouredPhoto(i)));
        return album.photos();
    }
    void goDressup(int character = 1) {
        goToScene(SceneKind::Dressup, character);
        run("frames 1\n");
        ASSERT_EQ(scene(), "character" + std::to_string(character) + "_dressup");
    }
    void openAlbum() {
        goToScene(SceneKind::Album);
        run("frames 1\n");
        ASSERT_EQ(scene(), "AlbumScreen");
    }
    json albumState() { return state()["state"]; }
    std::string textureOf(const std::string& name) {
        const json n = node(name);
        return n.value("texture", json()).is_string() ? n["texture"].get<std::string>() : "";
    }
    // Plays of the sound so far.
    int plays(const std::string& file) {
        int count = 0;
        const json s = state();
        for (const json& e : s["audio"]["events"])
            if (e["op"] == "play" && e["file"] == file) ++count;
        return count;
    }
};

}  // namespace album_test
