#pragma once
// A mono 16-bit PCM WAV file of the given samples, for the sound suites' own test sounds.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// False when the file cannot be written whole.
inline bool writeMonoWav(const std::string& path, uint32_t rate,
                         const std::vector<int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (int16_t s : samples) u16(uint16_t(s));
    out.close();
    return bool(out);
}
