/*
 * Keeps memory images as files named by local time and kind, and lists them back. KeepImage builds
 * the name from Stamp and KindName. It claims the name with ReserveNewFile, so a concurrent writer
 * cannot take it, then fills the file through WriteFileAtomically. ListImageArchive keeps only the
 * names ParseName accepts and orders them by the parsed stamp, suffix and kind. ShownStamp turns a
 * stamp into the form the user reads.
 */
#include "store/image_archive.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "store/atomic_file.h"
#include "store/image_archive_system.h"
#include "store/local_time.h"
#include "store/utf8_path.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKindNames[] = {"read", "written"};
constexpr std::size_t kStampLength = 15;  // 20261212-143005

const char* KindName(ImageKind kind) {
    // The array is indexed by the enum's value, so its order must follow ImageKind: Read is 0 and
    // Written is 1.
    return kKindNames[static_cast<int>(kind)];
}

std::string Stamp(std::time_t when) {
    const std::tm local = LocalTimeOf(when);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

struct ParsedName {
    std::string stamp;
    ImageKind kind;
    int suffix;
};

// "20261212-143005-read.bin" or "20261212-143005-read-2.bin".
std::optional<ParsedName> ParseName(const std::string& name) {
    // The size check keeps the reads of positions 8 and 15 inside the name; position 8 is the dash
    // between date and time.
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
        // For "-2.bin", sscanf reads 2 into suffix and ".bin" into tail. The first image carries
        // no dash, so "-1.bin" fails the suffix > 1 test.
        if (std::sscanf(rest.c_str(), "-%d%7s", &suffix, tail) == 2 &&
            std::string(tail) == ".bin" && suffix > 1) {
            return ParsedName{name.substr(0, kStampLength), kind, suffix};
        }
    }
    return std::nullopt;
}

std::string ShownStamp(const std::string& s) {
    // For example, "20261212-143005" gives "2026-12-12 14:30:05"; the dash at position 8 is
    // skipped.
    return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " + s.substr(9, 2) +
           ":" + s.substr(11, 2) + ":" + s.substr(13, 2);
}

}  // namespace

std::optional<std::string> PrepareImageArchive(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(Utf8Path(folder), ec);
    if (ec)
        return "cannot create the image archive \"" + folder + "\": " + ec.message();
    // This is checked apart from creation, so whatever already stands at the path must be a
    // folder.
    if (!fs::is_directory(Utf8Path(folder), ec))
        return "cannot use the image archive \"" + folder + "\": it is not a folder";
    return std::nullopt;
}

KeptImage KeepImage(std::span<const std::uint8_t> bytes, ImageKind kind, const std::string& folder,
                    std::time_t when) {
    if (auto problem = PrepareImageArchive(folder))
        return {{}, *problem};
    const std::string stem = folder + static_cast<char>(fs::path::preferred_separator) +
                             Stamp(when) + "-" + KindName(kind);
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The first image of a second takes the bare stem and later ones take -2, -3 and so on, so a
    // third read at 14:30:05 becomes 20261212-143005-read-3.bin.
    for (int suffix = 1; suffix < 1000; ++suffix) {
        const std::string path =
            stem + (suffix == 1 ? std::string() : "-" + std::to_string(suffix)) + ".bin";
        std::error_code ec;
        // symlink_status counts a link as a taken name even when it points nowhere.
        if (fs::exists(fs::symlink_status(Utf8Path(path), ec)) || !ReserveNewFile(path)) {
            // A reservation that failed while the name is still free was not lost to another
            // writer. Trying further suffixes would not help, so the failure is reported as
            // missing write rights.
            if (!fs::exists(fs::symlink_status(Utf8Path(path), ec)))
                return {{}, "cannot keep the image in \"" + folder + "\": no right to write there"};
            continue;
        }
        if (auto reason = WriteFileAtomically(path, data)) {
            fs::remove(Utf8Path(path), ec);  // the empty reservation is no image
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
    if (!fs::exists(Utf8Path(folder), ec))
        return std::vector<ArchivedImage>{};
    fs::directory_iterator it(Utf8Path(folder), ec);
    // error is written only on this path, where the result is nullopt.
    if (ec) {
        error = "cannot list the image archive \"" + folder + "\": " + ec.message();
        return std::nullopt;
    }
    for (const auto& entry : it) {
        const std::string name = Utf8String(entry.path().filename());
        if (auto parsed = ParseName(name)) {
            found.push_back(
                {*parsed, {Utf8String(entry.path()), name, ShownStamp(parsed->stamp), parsed->kind}});
        }
    }
    // Newest first; within one second the later suffix first, and a write after its read.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Stamps compare correctly as text because their digits have a fixed width. Written
        // compares greater than Read, so this descending order lists a write before the read of
        // the same second and suffix.
        return std::tie(a.first.stamp, a.first.suffix, a.first.kind) >
               std::tie(b.first.stamp, b.first.suffix, b.first.kind);
    });
    std::vector<ArchivedImage> images;
    for (auto& f : found)
        images.push_back(std::move(f.second));
    return images;
}

}  // namespace fw
