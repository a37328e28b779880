/*
 * Carries out one radio's turn in a fleet run and turns its outcome into printed, summarised and
 * logged text. ProgramRadio reads and archives the radio's memory (or takes a backup already
 * read), checks for a stop, then runs a safe write over that memory and maps its status to a
 * RadioResult; ProbeRadio does a single read to see whether a radio answers. Each transfer's
 * messages go to a private string stream, and only the last line is kept. One ResultRow table ties
 * each RadioResult to its log key, exit status and texts, and the line, summary, JSON and
 * exit-status functions all read it. ParseVariation and VariedPlan turn a CSV of per-radio values
 * into a changed copy of the plan.
 */
#include "cli/fleet_station.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>

#include "cli/command.h"
#include "cli/safe_write.h"
#include "cli/transfer_session.h"
#include "model/entry_rules.h"
#include "image/image_diff.h"
#include "store/image_archive.h"
#include "store/local_time.h"

namespace fw::cli {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Formats the current local time into a 40-byte buffer; the format used for records gives about 24
// characters.
std::string LocalTime(const char* format) {
    const std::time_t now = std::time(nullptr);
    const std::tm local = LocalTimeOf(now);
    char text[40];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

LinkOptions LinkOptionsFor(const std::string& port, const FleetOptions& options) {
    LinkOptions link;
    link.port = port;
    link.password = options.password;
    link.english = options.english;
    return link;
}

// The last line a transfer printed, leaving out its progress lines.
std::string LastMessage(const std::string& printed) {
    // Keeps the last line that is neither empty nor starts with "progress ": for "progress
    // 10\nread ok\nprogress 20\n" it returns "read ok".
    std::string last;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("progress ", 0) != 0 && !line.empty()) {
            last = line;
        }
    }
    return last;
}

// One transfer with its messages kept, not printed: several run at once.
struct Transfer {
    int status = kExitOk;
    std::string messages;
};

// Sends the transfer's text to a private stream so ports running at once do not mix their output,
// and keeps only its last message for the record.
Transfer Run(LinkCommand command, const LinkOptions& link, ChannelPlan& plan,
             MemoryImage& memory) {
    std::ostringstream sink;
    Transfer t;
    t.status = RunLinkTransfer(command, link, plan, memory, sink);
    t.messages = LastMessage(sink.str());
    return t;
}

// Every result with its key in the log, the station's exit status for it, and its texts.
struct ResultRow {
    RadioResult result;
    const char* key;
    int exitStatus;
    const char* chinese;
    const char* english;
};

const ResultRow& RowOf(RadioResult result) {
    // Several rows share kExitLink or kExitUsage, so an exit status cannot be mapped back to one
    // result from this table alone.
    static const ResultRow rows[] = {
        {RadioResult::WrittenAndChecked, "written-and-checked", kExitOk, "已写入并校验",
         "written and checked"},
        {RadioResult::PortFailed, "port-failed", kExitPort, "无法打开串口",
         "port cannot be opened"},
        {RadioResult::NoAnswer, "no-answer", kExitLink, "对讲机无应答", "no answer"},
        {RadioResult::WrongPassword, "wrong-password", kExitPassword, "密码错误",
         "wrong password"},
        {RadioResult::WriteBroken, "write-broken", kExitLink, "写入中断，对讲机可能只写了一部分",
         "write broke off, the radio may be half-written"},
        {RadioResult::CheckFailed, "check-failed", kExitMismatch,
         "校验不符：对讲机中的数据与写入的不同", "check failed: the radio holds other bytes"},
        {RadioResult::CheckUnread, "check-unread", kExitLink, "已写入，但回读无应答，未校验",
         "written, but the read-back got no answer"},
        {RadioResult::ArchiveFailed, "archive-failed", kExitUsage,
         "无法保存对讲机原有数据，未写入", "cannot keep the radio's memory, nothing written"},
        {RadioResult::Abandoned, "abandoned", kExitLink, "已停止，未写入",
         "stopped before writing, nothing written"},
        {RadioResult::NoVariation, "no-variation-left", kExitUsage, "差异列表已用完，未写入",
         "every row of the variation list is used, nothing written"},
    };
    for (const auto& row : rows) {
        if (row.result == result) {
            return row;
        }
    }
    // A result missing from the table falls back to the third row, the NoAnswer one.
    return rows[2];
}

// What a failed backup read means for the radio: nothing was written either way.
RadioResult ReadFailure(int status) {
    // Searches only the two rows whose statuses tell a read failure apart: kExitPort gives
    // PortFailed, kExitPassword gives WrongPassword, anything else NoAnswer.
    for (RadioResult r : {RadioResult::PortFailed, RadioResult::WrongPassword}) {
        if (RowOf(r).exitStatus == status) {
            return r;
        }
    }
    return RadioResult::NoAnswer;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Seconds(double s) {
    char text[32];
    // Two decimals, so 3.14159 becomes "3.14"; used for both the printed line and the JSON
    // numbers.
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

// The settings a variation list may name: where each lives and what the field would accept.
struct VariedSetting {
    const char* name;
    // Returns where the setting lives in a plan, so VariedPlan can overwrite it in a copy.
    std::string* (*field)(ChannelPlan&, Language);
    // Maps a typed character to what the field would store; ParseVariation accepts a character
    // only when it comes back unchanged.
    std::optional<char> (*keyFilter)(char);
    std::size_t maxLength;
};

const std::vector<VariedSetting>& VariedSettings() {
    static const std::vector<VariedSetting> settings{
        {"IdCode", [](ChannelPlan& p, Language) { return &p.Dtmf.IdCode; }, IdCodeKeyFilter, 10},
        {"StunCode", [](ChannelPlan& p, Language) { return &p.Dtmf.StunCode; }, DtmfKeyFilter,
         8},
        {"BeginOfTxCode",
         [](ChannelPlan& p, Language l) { return &p.Features(l).BeginOfTxCode; }, DtmfKeyFilter,
         16},
        {"EndOfTxCode", [](ChannelPlan& p, Language l) { return &p.Features(l).EndOfTxCode; },
         DtmfKeyFilter, 16},
    };
    return settings;
}

const VariedSetting* FindSetting(const std::string& name) {
    for (const auto& s : VariedSettings()) {
        // Exact, case-sensitive match; an unknown name gives nullptr.
        if (name == s.name) {
            return &s;
        }
    }
    return nullptr;
}

// Drops one trailing \r, splits on every comma and strips one pair of surrounding quotes from each
// cell.
std::vector<std::string> SplitCells(std::string line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) {
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
            cell = cell.substr(1, cell.size() - 2);
        }
        cells.push_back(cell);
    }
    // getline yields no empty field after a final comma, so one is added: "a,b," gives three
    // cells, the last empty.
    if (!line.empty() && line.back() == ',') {
        cells.emplace_back();
    }
    return cells;
}

}  // namespace

std::optional<Variation> ParseVariation(const std::string& text, std::string& error) {
    Variation v;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Every line is counted, skipped ones included, so error numbers match the file.
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (line.empty() || line == "\r" || line[0] == '#') {
            continue;
        }
        auto cells = SplitCells(line);
        // The first line that is not blank or a # comment is the header, and every cell in it must
        // name a known setting.
        if (v.columns.empty()) {
            for (const auto& c : cells) {
                if (FindSetting(c) == nullptr) {
                    error = where + "\"" + c +
                            "\" is no setting that can vary (IdCode, StunCode, BeginOfTxCode, "
                            "EndOfTxCode)";
                    return std::nullopt;
                }
            }
            v.columns = cells;
            continue;
        }
        if (cells.size() != v.columns.size()) {
            error = where + std::to_string(cells.size()) + " values for " +
                    std::to_string(v.columns.size()) + " columns";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const VariedSetting& s = *FindSetting(v.columns[i]);
            // An empty value passes, since it has no characters to refuse and its length 0 is
            // within the limit.
            bool accepted = cells[i].size() <= s.maxLength;
            for (char c : cells[i]) {
                accepted = accepted && s.keyFilter(c) == c;
            }
            if (!accepted) {
                error = where + v.columns[i] + " \"" + cells[i] + "\" is not accepted (at most " +
                        std::to_string(s.maxLength) + " of the characters the field takes)";
                return std::nullopt;
            }
        }
        v.rows.push_back(cells);
    }
    // A header with no row after it is refused as well as an empty file.
    if (v.columns.empty() || v.rows.empty()) {
        error = "the variation list holds no rows";
        return std::nullopt;
    }
    return v;
}

// row must be below variation.rows.size(); Program checks this before calling. A column named
// twice is written twice, the later cell winning.
ChannelPlan VariedPlan(const ChannelPlan& plan, Language language, const Variation& variation,
                       std::size_t row) {
    ChannelPlan varied = plan;
    for (std::size_t i = 0; i < variation.columns.size(); ++i) {
        *FindSetting(variation.columns[i])->field(varied, language) = variation.rows[row][i];
    }
    return varied;
}

RadioRecord UnprogrammedRadio(const std::string& port, RadioResult result,
                              const FleetOptions& options) {
    RadioRecord record;
    // Local time with its UTC offset, in year-month-day T hour:minute:second form.
    record.time = LocalTime("%Y-%m-%dT%H:%M:%S%z");
    record.port = port;
    record.byId = ByIdName(port, options.sysRoot);
    record.result = result;
    return record;
}

RadioRecord ProgramRadio(const std::string& port, const FleetPlan& plan,
                         const FleetOptions& options, const std::optional<MemoryImage>& backup) {
    // Starts as NoAnswer so every early return has a result; finish stamps the final result and
    // the seconds since start on each path.
    RadioRecord record = UnprogrammedRadio(port, RadioResult::NoAnswer, options);
    const auto start = Clock::now();
    const auto finish = [&](RadioResult result) {
        record.result = result;
        record.seconds = SecondsSince(start);
        return record;
    };
    LinkOptions link = LinkOptionsFor(port, options);

    // 1. The radio's memory as it is, kept before anything is written. The station reads it
    // itself rather than leaving it to the safe write, so that a stop asked for meanwhile keeps
    // the radio from being written at all.
    MemoryImage before{};
    // In watch mode the probe's read is passed in, so no backup read runs and backupRead keeps its
    // initial value.
    if (backup) {
        before = *backup;
    } else {
        ChannelPlan scratch = plan.plan;
        const auto t = Clock::now();
        const Transfer read = Run(LinkCommand::Read, link, scratch, before);
        record.phases.backupRead = SecondsSince(t);
        if (read.status != kExitOk) {
            record.detail = read.messages;
            return finish(ReadFailure(read.status));
        }
    }
    const KeptImage kept = KeepImage(before, ImageKind::Read);
    if (!kept.ok()) {
        record.detail = kept.error;
        return finish(RadioResult::ArchiveFailed);
    }
    record.keptImage = kept.path;
    // Checked after the archive so a stop asked for during the backup read still leaves the radio
    // unwritten.
    if (options.stopping()) {
        return finish(RadioResult::Abandoned);
    }

    // 2. and 3. The write, carrying over the radio's own bytes, then the read-back check.
    link.newPassword = options.newPassword;
    link.changePassword = options.changePassword;
    SafeWriteOptions safe;
    // No second backup, as one was kept above; base makes the write carry over this radio's own
    // bytes.
    safe.backup = false;
    safe.base = before;
    std::ostringstream out;
    std::ostringstream messages;
    const SafeWriteResult written = SafeWrite(link, plan.plan, safe, out, messages);
    record.phases.write = written.writeSeconds;
    record.phases.checkRead = written.verifySeconds;
    record.writtenImage = written.writtenImage;
    record.detail = LastMessage(messages.str());
    // Differences found by the read-back check become lines in the plan's language for the record.
    for (const auto& line : DescribeDiff(written.differences, plan.language)) {
        record.differences.push_back(line);
    }
    // Any status other than these four means the link broke; which step broke is told from whether
    // the write took time and left an image.
    switch (written.status) {
        case kExitOk:
            return finish(RadioResult::WrittenAndChecked);
        case kExitMismatch:
            return finish(RadioResult::CheckFailed);
        case kExitPort:
            return finish(RadioResult::PortFailed);
        case kExitPassword:
            return finish(RadioResult::WrongPassword);
        default:
            // The check's read is the one that failed when the write itself went through.
            return finish(written.writeSeconds > 0 && !written.writtenImage.empty()
                              ? RadioResult::CheckUnread
                              : RadioResult::WriteBroken);
    }
}

ProbeResult ProbeRadio(const std::string& port, const FleetOptions& options, MemoryImage& image) {
    // Checks the port's presence before opening it, so a missing cable costs no transfer; a port
    // that fails to open also gives NoPort, which Watch polls every 300 ms.
    if (!PortExists(port)) {
        return ProbeResult::NoPort;
    }
    ChannelPlan scratch = StartingPlan(options.english);
    const Transfer read = Run(LinkCommand::Read, LinkOptionsFor(port, options), scratch, image);
    switch (read.status) {
        case kExitOk:
            return ProbeResult::Answered;
        case kExitPassword:
            return ProbeResult::PasswordRejected;
        case kExitPort:
            return ProbeResult::NoPort;
        default:
            return ProbeResult::Silent;
    }
}

std::string ResultText(RadioResult result, bool english) {
    return english ? RowOf(result).english : RowOf(result).chinese;
}

// Two spaces between fields, as "P1  written and checked  12.34 s  file.bin", then each difference
// on its own line indented four spaces; only the kept image's file name is shown.
std::string RecordLine(const RadioRecord& record, bool english) {
    std::string line = record.port + "  " + ResultText(record.result, english) + "  " +
                       Seconds(record.seconds) + " s";
    if (!record.keptImage.empty()) {
        line += "  " + fs::path(record.keptImage).filename().string();
    }
    for (const auto& d : record.differences) {
        line += "\n    " + d;
    }
    return line;
}

std::string SummaryLine(const std::vector<RadioRecord>& records, bool english) {
    int good = 0;
    std::vector<std::string> failed;
    // Two good radios and one silent one give, in English, "2 written and checked, 1 failed: P3 no
    // answer".
    for (const auto& r : records) {
        if (r.result == RadioResult::WrittenAndChecked) {
            ++good;
        } else {
            failed.push_back(r.port + " " + ResultText(r.result, english));
        }
    }
    std::string line = english ? std::to_string(good) + " written and checked"
                               : std::to_string(good) + " 台已写入并校验";
    if (!failed.empty()) {
        line += english ? ", " + std::to_string(failed.size()) + " failed: "
                        : "，" + std::to_string(failed.size()) + " 台失败：";
        for (std::size_t i = 0; i < failed.size(); ++i) {
            line += (i == 0 ? "" : english ? ", " : "，") + failed[i];
        }
    }
    return line;
}

std::string RecordJson(const RadioRecord& r) {
    // Builds one JSON object on a single line, one log line per record; strings go through
    // JsonString and times through Seconds, so numbers carry two decimals.
    std::string json = "{\"time\":" + JsonString(r.time) + ",\"port\":" + JsonString(r.port) +
                       ",\"by_id\":" + JsonString(r.byId) +
                       ",\"result\":" + JsonString(RowOf(r.result).key) +
                       ",\"seconds\":" + Seconds(r.seconds) +
                       ",\"phases\":{\"backup_read\":" + Seconds(r.phases.backupRead) +
                       ",\"write\":" + Seconds(r.phases.write) +
                       ",\"check_read\":" + Seconds(r.phases.checkRead) + "}" +
                       ",\"image\":" + JsonString(r.keptImage) +
                       ",\"written_image\":" + JsonString(r.writtenImage) +
                       ",\"variation_row\":" + std::to_string(r.variationRow) +
                       ",\"differences\":[";
    for (std::size_t i = 0; i < r.differences.size(); ++i) {
        json += (i == 0 ? "" : ",") + JsonString(r.differences[i]);
    }
    return json + "],\"detail\":" + JsonString(r.detail) + "}";
}

int FleetExitStatus(const std::vector<RadioRecord>& records) {
    // The first failed record in report order decides: [ok, wrong-password, no-answer] gives
    // kExitPassword; an empty list gives kExitOk.
    for (const auto& r : records) {
        if (r.result != RadioResult::WrittenAndChecked) {
            return RowOf(r.result).exitStatus;
        }
    }
    return kExitOk;
}

}  // namespace fw::cli
