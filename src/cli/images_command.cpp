// freqwriter-cli images: lists the archive of kept images, newest first, with a line about each.
#include <algorithm>
#include <cstring>
#include <ostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "image/image_diff.h"
#include "store/image_archive.h"

namespace fw::cli {
namespace {

// First index by LanguageIndex, second by ImageKind's value: Chinese texts in row 0, English in
// row 1.
constexpr const char* kKindTexts[2][2] = {{"读取", "写入"}, {"read", "written"}};

int Images(CommandContext& ctx) {
    const Arguments args = ParseArguments(ctx.args, {}, {"--english"}, {}, 0);
    if (!args.error.empty()) {
        ctx.err << "freqwriter-cli images: " << args.error << " (usage: images [--english])\n";
        return kExitUsage;
    }
    const Language language = args.Has("--english") ? Language::English : Language::Chinese;
    const std::string folder = ImageArchiveFolder();
    std::string error;
    const auto images = ListImageArchive(folder, error);
    // An archive that cannot be listed ends the command with a usage exit before anything is
    // printed.
    if (!images) {
        ctx.err << "freqwriter-cli images: " << error << "\n";
        return kExitUsage;
    }
    ctx.out << folder << "\n";
    for (const auto& image : *images) {
        std::string summary;
        auto bytes = ReadMemoryImage(image.path, summary);
        // When the file cannot be read, summary keeps ReadMemoryImage's reason, so a damaged image
        // still gets its line.
        if (bytes)
            summary = ImageSummary(*bytes, language);
        const auto& kinds = kKindTexts[LanguageIndex(language)];
        std::string kind = kinds[static_cast<int>(image.kind)];
        // Both kinds of a language take the same room, so the names line up.
        kind.resize(std::max(std::strlen(kinds[0]), std::strlen(kinds[1])), ' ');
        ctx.out << image.stamp << "  " << kind << "  " << image.name << "  " << summary << "\n";
    }
    return kExitOk;
}

const CommandRegistration kImages({"images", "images [--english]",
                                   "list the kept images of the radio, newest first", Images});

}  // namespace
}  // namespace fw::cli
