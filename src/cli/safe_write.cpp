/*
 * Writes a plan or a whole image into the radio in stages: encode the bytes to send, make sure the
 * archive can take a backup, read and keep the radio's memory, write, keep the image expected
 * afterwards, then read back and compare. SafeWriter holds references to the caller's options and
 * streams for one Run, and every exit goes through Done, so the status lands in the result that
 * also carries timings, kept paths and differences. A dry run reads and compares without writing;
 * --no-backup skips the read and the archive check; --no-verify stops after the write.
 */
#include "cli/safe_write.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <ostream>

#include "cli/command.h"
#include "store/image_archive.h"

namespace fw::cli {
namespace {

using Clock = std::chrono::steady_clock;

// The safe write's own lines, in both interface languages.
struct Texts {
    // Indexed by ImageKind's value: the read's text first, then the written image's.
    const char* kept[2];  // by ImageKind
    const char* notKept;
    // Printed right after the archive's own problem, hence the English text's leading space.
    const char* refuseWithoutArchive;
    const char* halfWritten;
    const char* restoreHint;
    const char* checked;
    const char* mismatch;
    const char* plan;
    const char* radio;
    const char* noChange;
};
constexpr Texts kChinese{
    {"已保存对讲机的映像：", "已保存写入的映像："},
    "未能保存映像：",
    "（使用 --no-backup 可不保存备份直接写入）",
    "写入中断，对讲机中的数据可能只写入了一部分。写入前的映像：",
    "恢复方法：",
    "校验通过：对讲机中的数据与写入的一致",
    "校验失败：对讲机中的数据与写入的不同：",
    "计划中",
    "对讲机中",
    "写入不会改变对讲机中的任何数据",
};
constexpr Texts kEnglish{
    {"kept the radio's image: ", "kept the image written: "},
    "could not keep the image: ",
    " (--no-backup writes without keeping one)",
    "the write broke off: the radio may hold a half-written memory. Its image before the write: ",
    "put it back with: ",
    "checked: the radio holds what was written",
    "the check found that the radio does not hold what was written:",
    "the plan",
    "the radio",
    "the write would change nothing in the radio",
};

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class SafeWriter {
  public:
    SafeWriter(const LinkOptions& link, const WriteSource& source, const SafeWriteOptions& options,
               std::ostream& out, std::ostream& err)
        : link_(link),
          source_(source),
          options_(options),
          out_(out),
          err_(err),
          language_(link.english ? Language::English : Language::Chinese),
          t_(link.english ? kEnglish : kChinese),
          folder_(options.archiveFolder.empty() ? ImageArchiveFolder() : options.archiveFolder) {}

    SafeWriteResult Run() {
        // Everything that can be refused is refused before the radio is touched.
        WriteImage sent{};
        // Encoded once up front, over --base's image or a default one, so a plan that cannot be
        // encoded is refused before the archive or the radio is touched.
        if (!Encode(options_.base.value_or(MemoryImage{}), sent))
            return Done(kExitUsage);
        if (options_.backup && !options_.dryRun) {
            if (auto problem = PrepareImageArchive(folder_)) {
                err_ << "freqwriter-cli: " << *problem << t_.refuseWithoutArchive << "\n";
                return Done(kExitUsage);
            }
        }

        MemoryImage radio = options_.base.value_or(MemoryImage{});
        // A dry run always reads, even with --no-backup, since its comparison needs what the radio
        // holds.
        if (options_.backup || options_.dryRun) {
            const auto start = Clock::now();
            const int status = Read(link_, radio);
            result_.readSeconds = SecondsSince(start);
            if (status != kExitOk)
                return Done(status);
            result_.beforeImage = Keep(radio, ImageKind::Read);
            // A dry run goes on without the kept image, as it writes nothing.
            if (result_.beforeImage.empty() && !options_.dryRun)
                return Done(kExitUsage);  // no write without the image to go back to
            // Without --base the plan is encoded again, now over the memory just read.
            if (!options_.base && !Encode(radio, sent))
                return Done(kExitUsage);
        }
        // expected serves as the dry run's comparison, the kept written image and the check's
        // reference.
        const MemoryImage expected = ImageAfterWrite(radio, sent);

        if (options_.dryRun) {
            result_.differences = CompareImages(radio, expected, language_, WrittenAddresses());
            for (const auto& line : DescribeDiff(result_.differences, language_))
                out_ << line << "\n";
            if (result_.differences.Same())
                out_ << t_.noChange << "\n";
            return Done(kExitOk);
        }

        LinkOptions write = link_;
        // The transfer sends the encoded bytes as they are; the plan it takes is a throwaway.
        write.sendAsIs = sent;
        ChannelPlan unused = StartupPlan();
        MemoryImage memory = radio;
        const auto writeStart = Clock::now();
        const int written = RunLinkTransfer(LinkCommand::Write, write, unused, memory, err_);
        result_.writeSeconds = SecondsSince(writeStart);
        if (written != kExitOk) {
            // The restore hint comes only when a backup was kept and the link broke; the command
            // it shows repeats the password.
            if (!result_.beforeImage.empty() && written == kExitLink) {
                err_ << "freqwriter-cli: " << t_.halfWritten << result_.beforeImage << "\n"
                     << "freqwriter-cli: " << t_.restoreHint << "freqwriter-cli restore "
                     << result_.beforeImage << " --port " << link_.port
                     << (link_.password.empty() ? "" : " --password " + link_.password) << "\n";
            }
            return Done(written);
        }
        // Failing to keep the written image only warns, since the radio already holds it.
        result_.writtenImage = Keep(expected, ImageKind::Written);

        if (!options_.verify)
            return Done(kExitOk);
        // The radio answers to its new password from now on.
        LinkOptions check = link_;
        if (link_.changePassword)
            check.password = link_.newPassword;
        MemoryImage readBack{};
        const auto verifyStart = Clock::now();
        const int status = Read(check, readBack);
        result_.verifySeconds = SecondsSince(verifyStart);
        // A failed read-back returns the read's status with no differences recorded.
        if (status != kExitOk)
            return Done(status);
        result_.differences = CompareImages(expected, readBack, language_, WrittenAddresses());
        if (result_.differences.Same()) {
            err_ << t_.checked << "\n";
            return Done(kExitOk);
        }
        err_ << "freqwriter-cli: " << t_.mismatch << "\n";
        // Labels follow the comparison's order: expected first as the plan, read-back second as
        // the radio.
        for (const auto& line : DescribeDiff(result_.differences, language_, {t_.plan, t_.radio}))
            err_ << "  " << line << "\n";
        return Done(kExitMismatch);
    }

  private:
    // The bytes the write sends; false after saying why the plan cannot be encoded.
    bool Encode(const MemoryImage& base, WriteImage& sent) {
        // An image source sends its first sent.size() bytes unchanged; base plays no part.
        if (const auto* image = std::get_if<MemoryImage>(&source_)) {
            std::copy_n(image->begin(), sent.size(), sent.begin());
            return true;
        }
        // Cleared so the second encode starts with nothing left from the first.
        sent = {};
        const EncodeResult encoded =
            EncodeImage(std::get<ChannelPlan>(source_), language_, base, sent);
        if (!encoded.ok)
            err_ << "freqwriter-cli: " << encoded.message << "\n";
        return encoded.ok;
    }

    int Read(const LinkOptions& options, MemoryImage& memory) {
        ChannelPlan scratch = StartupPlan();
        return RunLinkTransfer(LinkCommand::Read, options, scratch, memory, err_);
    }

    // The kept file's path, or "" after saying why it could not be kept.
    std::string Keep(const MemoryImage& image, ImageKind kind) {
        const KeptImage kept = KeepImage(image, kind, folder_);
        if (!kept.ok()) {
            err_ << "freqwriter-cli: " << t_.notKept << kept.error << "\n";
            return {};
        }
        err_ << t_.kept[static_cast<int>(kind)] << kept.path << "\n";
        return kept.path;
    }

    SafeWriteResult Done(int status) {
        result_.status = status;
        return result_;
    }

    // References into SafeWrite's arguments; a SafeWriter lives only for the one Run call there.
    const LinkOptions& link_;
    const WriteSource& source_;
    const SafeWriteOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    Language language_;
    const Texts& t_;
    // The archive check and every Keep use this folder.
    std::string folder_;
    SafeWriteResult result_;
};

}  // namespace

SafeWriteResult SafeWrite(const LinkOptions& link, const WriteSource& source,
                          const SafeWriteOptions& options, std::ostream& out, std::ostream& err) {
    return SafeWriter(link, source, options, out, err).Run();
}

std::optional<LinkOptions> ParseSafeWriteOptions(std::vector<std::string> args,
                                                 SafeWriteOptions& options, std::ostream& err) {
    // Each switch names the field it sets and the value: --dry-run turns dryRun on, the other two
    // turn their step off.
    const std::map<std::string, std::pair<bool*, bool>> switches{
        {"--no-backup", {&options.backup, false}},
        {"--no-verify", {&options.verify, false}},
        {"--dry-run", {&options.dryRun, true}}};
    // The switches are removed from a copy of the arguments, so ParseLinkOptions sees only link
    // arguments; repeating one just sets it again.
    std::erase_if(args, [&](const std::string& arg) {
        const auto it = switches.find(arg);
        if (it == switches.end())
            return false;
        *it->second.first = it->second.second;
        return true;
    });
    return ParseLinkOptions(LinkCommand::Write, args, err);
}

}  // namespace fw::cli
