/*
 * Builds the JSON text in memory, pictures first and sounds after them, then writes it in one go.
 * The sizes come from the disk, so the listed files must already be in the folder. A file whose
 * size can't be read ends the work before manifest.json is opened, which leaves an earlier
 * manifest as it was.
 */
#include "Manifest.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "PackagePart.h"

namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Gives -1 on failure rather than throwing; 0 is a valid size for an empty file.
long long sizeOf(const std::string& path) {
    std::error_code ec;
    auto n = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<long long>(n);
}

}  // namespace

bool writeManifest(const std::string& folder, const std::vector<Picture>& pictures,
                   const std::vector<Sound>& sounds) {
    std::ostringstream js;
    js << "{\n  \"files\": [\n";
    bool first = true;
    for (const Picture& p : pictures) {
        long long bytes = sizeOf(folder + "/" + p.name);
        if (bytes < 0) return false;
        js << (first ? "" : ",\n") << "    {\"name\": " << quoted(p.name)
           << ", \"kind\": \"picture\", \"format\": \"" << (p.jpeg ? "jpeg" : "png")
           << "\", \"width\": " << p.width << ", \"height\": " << p.height
           << ", \"bytes\": " << bytes << ", \"source\": " << quoted(p.source)
           << ", \"package\": " << quoted(packagePart(p.name, p.source));
        // A centre of (0, 0) marks a picture with no fixed place, so its position is left out.
        if (p.x != 0 || p.y != 0) js << ", \"at\": [" << p.x << ", " << p.y << "]";
        js << "}";
        first = false;
    }
    for (const Sound& s : sounds) {
        long long bytes = sizeOf(folder + "/" + s.file);
        if (bytes < 0) return false;
        char seconds[32];
        // The samples are mono, so their count over the rate is the length: half a second prints
        // as 0.500.
        std::snprintf(seconds, sizeof seconds, "%.3f", double(s.samples.size()) / kSampleRate);
        js << ",\n    {\"name\": " << quoted(s.file) << ", \"kind\": \"sound\", \"format\": \"ogg\""
           << ", \"requested\": " << quoted(s.requested) << ", \"seconds\": " << seconds
           << ", \"sample_rate\": " << kSampleRate
           << ", \"loops\": " << (s.loops ? "true" : "false") << ", \"bytes\": " << bytes
           << ", \"source\": " << quoted(s.source)
           << ", \"package\": " << quoted(packagePart(s.file, s.source)) << "}";
    }
    js << "\n  ]\n}\n";
    FILE* f = std::fopen((folder + "/manifest.json").c_str(), "wb");
    if (!f) return false;
    const std::string text = js.str();
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first in the test so that the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}
