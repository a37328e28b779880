#pragma once
// The archive of memory images: every read and every write keeps the radio's 1024 bytes in
// $XDG_DATA_HOME/freqwriter/images/ (default ~/.local/share/freqwriter/images/), named by local
// time and kind: 20261212-143005-read.bin, 20261212-143005-written.bin. A kept image is never
// overwritten (a second one in the same second gets "-2", "-3", ...) and never removed.

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fw {

enum class ImageKind { Read, Written };

// The archive folder the environment names (it may not exist yet).
std::string ImageArchiveFolder();

// Creates the folder if needed; nullopt when it can take files, else the reason.
std::optional<std::string> PrepareImageArchive(const std::string& folder);

struct KeptImage {
    std::string path;   // the file written, when kept
    std::string error;  // why not, when not kept: "cannot keep the image in FOLDER: reason"
    bool ok() const { return error.empty(); }
};
// Keeps `bytes` as a new file of the archive; safe to call from several threads at once.
KeptImage KeepImage(std::span<const std::uint8_t> bytes, ImageKind kind,
                    const std::string& folder = ImageArchiveFolder(),
                    std::time_t when = std::time(nullptr));

struct ArchivedImage {
    std::string path;
    std::string name;   // file name
    std::string stamp;  // "2026-12-12 14:30:05", local time
    ImageKind kind = ImageKind::Read;
};
// The archive's images, newest first; files of other names are left out. nullopt with `error`
// when the folder cannot be listed (a missing folder is an empty archive).
std::optional<std::vector<ArchivedImage>> ListImageArchive(const std::string& folder,
                                                           std::string& error);

}  // namespace fw
