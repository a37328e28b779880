/*
 * Makes a uniquely named folder in the system's temporary directory for one test and removes it
 * with all its contents afterwards. Small helpers read, write and list files.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fw::test {

TempDir::TempDir() {
    // create_directory fails on a name that exists, so a taken name is simply tried again.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        char name[32];
        // Eight hex digits from the random device, for example "fwtest-0000002a".
        std::snprintf(name, sizeof name, "fwtest-%08x", static_cast<unsigned>(random()));
        const auto candidate = std::filesystem::temp_directory_path() / name;
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error))
            path_ = candidate;
    }
    // Throws only after 100 names have all failed.
    if (path_.empty())
        throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // Gives the owner full rights to the folder itself before removing it, so remove_all can list
    // and delete its entries. Errors here and in the removal are ignored.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // A new stream truncates any existing file.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ListDir(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string out;
    // Each name is followed by a space: "a.txt b.bin ". An empty folder gives "".
    for (const auto& n : names)
        out += n + " ";
    return out;
}

}  // namespace fw::test
