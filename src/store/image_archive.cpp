#include "store/image_archive.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "store/atomic_file.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKindNames[] = {"read", "written"};
constexpr std::size_t kStampLength = 15;  // 20261212-143005

const char* KindName(ImageKind kind) {
    return kKindNames[static_cast<int>(kind)];
}

std::string Stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string Home() {
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? home : ".";
}

// Reserves `path` for us alone: two threads or programs that pick the same name cannot both
// get it. The atomic write then replaces the empty file.
bool Reserve(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

struct ParsedName {
    std::string stamp;
    ImageKind kind;
    int suffix;
};

// "20261212-143005-read.bin" or "20261212-143005-read-2.bin".
std::optional<ParsedName> ParseName(const std::string& name) {
    if (name.size() < kStampLength + 1 || name[8] != '-' || name[kStampLength] != '-')
        return std::nullopt;
    for (std::size_t i = 0; i < kStampLength; ++i) {
        if (i != 8 && (name[i] < '0' || name[i] > '9'))
            return std::nullopt;
    }
    for (ImageKind kind : {ImageKind::Read, ImageKind::Written}) {
        const std::string prefix = name.substr(0, kStampLength + 1) + KindName(kind);
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = name.substr(prefix.size());
        if (rest == ".bin")
            return ParsedName{name.substr(0, kStampLength), kind, 1};
        int suffix = 0;
        char tail[8] = {};
        if (std::sscanf(rest.c_str(), "-%d%7s", &suffix, tail) == 2 &&
            std::string(tail) == ".bin" && suffix > 1) {
            return ParsedName{name.substr(0, kStampLength), kind, suffix};
        }
    }
    return std::nullopt;
}

std::string ShownStamp(const std::string& s) {
    return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " + s.substr(9, 2) +
           ":" + s.substr(11, 2) + ":" + s.substr(13, 2);
}

}  // namespace

std::string ImageArchiveFolder() {
    // A relative XDG_DATA_HOME is to be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string base =
        data != nullptr && data[0] == '/' ? std::string(data) : Home() + "/.local/share";
    return base + "/freqwriter/images";
}

std::optional<std::string> PrepareImageArchive(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return "cannot create the image archive \"" + folder + "\": " + ec.message();
    if (!fs::is_directory(folder, ec))
        return "cannot use the image archive \"" + folder + "\": it is not a folder";
    return std::nullopt;
}

KeptImage KeepImage(std::span<const std::uint8_t> bytes, ImageKind kind, const std::string& folder,
                    std::time_t when) {
    if (auto problem = PrepareImageArchive(folder))
        return {{}, *problem};
    const std::string stem = folder + "/" + Stamp(when) + "-" + KindName(kind);
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (int suffix = 1; suffix < 1000; ++suffix) {
        const std::string path =
            stem + (suffix == 1 ? std::string() : "-" + std::to_string(suffix)) + ".bin";
        std::error_code ec;
        if (fs::exists(fs::symlink_status(path, ec)) || !Reserve(path)) {
            if (!fs::exists(fs::symlink_status(path, ec)))
                return {{}, "cannot keep the image in \"" + folder + "\": no right to write there"};
            continue;
        }
        if (auto reason = WriteFileAtomically(path, data)) {
            fs::remove(path, ec);  // the empty reservation is no image
            return {{}, "cannot keep the image in \"" + folder + "\": " + *reason};
        }
        return {path, {}};
    }
    return {{}, "cannot keep the image in \"" + folder + "\": too many images of one second"};
}

std::optional<std::vector<ArchivedImage>> ListImageArchive(const std::string& folder,
                                                           std::string& error) {
    std::vector<std::pair<ParsedName, ArchivedImage>> found;
    std::error_code ec;
    if (!fs::exists(folder, ec))
        return std::vector<ArchivedImage>{};
    fs::directory_iterator it(folder, ec);
    if (ec) {
        error = "cannot list the image archive \"" + folder + "\": " + ec.message();
        return std::nullopt;
    }
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (auto parsed = ParseName(name)) {
            found.push_back(
                {*parsed, {entry.path().string(), name, ShownStamp(parsed->stamp), parsed->kind}});
        }
    }
    // Newest first; within one second the later suffix first, and a write after its read.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.stamp, a.first.suffix, a.first.kind) >
               std::tie(b.first.stamp, b.first.suffix, b.first.kind);
    });
    std::vector<ArchivedImage> images;
    for (auto& f : found)
        images.push_back(std::move(f.second));
    return images;
}

}  // namespace fw
