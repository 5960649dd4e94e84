/*
 * Writes the whole text under path plus ".tmp" first, and removes that file if the write or the
 * rename fails.
 */
#include "tools/AtomicFile.h"

#include <cstdio>
#include <fstream>

bool writeFileAtomically(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    // The stream closed with its block, before the rename.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
