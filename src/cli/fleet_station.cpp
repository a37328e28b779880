#include "cli/fleet_station.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>

#include "cli/command.h"
#include "cli/transfer_session.h"
#include "link/serial_devices.h"
#include "model/entry_rules.h"
#include "store/atomic_file.h"

namespace fw::cli {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string LocalTime(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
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

// One transfer with its messages kept, not printed: several run at once.
struct Transfer {
    int status = kExitOk;
    std::string messages;
};

Transfer Run(LinkCommand command, const LinkOptions& link, ChannelPlan& plan,
             MemoryImage& memory) {
    std::ostringstream sink;
    Transfer t;
    t.status = RunLinkTransfer(command, link, plan, memory, sink);
    // The last message line, without the progress lines.
    std::istringstream lines(sink.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("progress ", 0) != 0 && !line.empty()) {
            t.messages = line;
        }
    }
    return t;
}

// The write sends radio addresses 0x000-0x17F and 0x1B8-0x33F; the radio keeps the rest.
bool WrittenAddress(std::size_t address) {
    return address < kWriteImageSize && (address < 0x180 || address >= 0x1B8);
}

// Address ranges of the written bytes that the radio does not hold.
std::vector<std::string> WrittenDifferences(const MemoryImage& expected, const MemoryImage& held) {
    std::vector<std::string> ranges;
    std::size_t a = 0;
    while (a < kMemorySize) {
        if (!WrittenAddress(a) || expected[a] == held[a]) {
            ++a;
            continue;
        }
        std::size_t end = a;
        while (end + 1 < kMemorySize && WrittenAddress(end + 1) && expected[end + 1] != held[end + 1]) {
            ++end;
        }
        char text[64];
        if (end == a) {
            std::snprintf(text, sizeof text, "0x%03zX: %02X written, %02X held", a, expected[a],
                          held[a]);
        } else {
            std::snprintf(text, sizeof text, "0x%03zX-0x%03zX: %zu bytes differ", a, end,
                          end - a + 1);
        }
        ranges.push_back(text);
        a = end + 1;
    }
    return ranges;
}

// Keeps an image in the archive; the file's name, or empty with `error` set.
std::string KeepImage(const MemoryImage& image, const char* kind, std::string& error) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const fs::path base = (data != nullptr && *data != '\0') ? fs::path(data)
                          : (home != nullptr && *home != '\0')
                              ? fs::path(home) / ".local/share"
                              : fs::path(".");
    const fs::path folder = base / "freqwriter/images";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return {};
    }
    const std::string stem = LocalTime("%Y%m%d-%H%M%S-") + kind;
    for (int n = 1; n < 1000; ++n) {
        const std::string name = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".bin";
        const std::string path = (folder / name).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            error = "cannot create " + path + ": " + std::strerror(errno);
            return {};
        }
        ::close(fd);
        const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
        if (auto reason = WriteFileAtomically(path, bytes)) {
            error = "cannot write " + path + ": " + *reason;
            return {};
        }
        return name;
    }
    error = "too many images named " + stem;
    return {};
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
    return rows[2];
}

// What a failed backup read means for the radio: nothing was written either way.
RadioResult ReadFailure(int status) {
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
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

// The settings a variation list may name: where each lives and what the field would accept.
struct VariedSetting {
    const char* name;
    std::string* (*field)(ChannelPlan&, Language);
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
        if (name == s.name) {
            return &s;
        }
    }
    return nullptr;
}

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
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (line.empty() || line == "\r" || line[0] == '#') {
            continue;
        }
        auto cells = SplitCells(line);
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
    if (v.columns.empty() || v.rows.empty()) {
        error = "the variation list holds no rows";
        return std::nullopt;
    }
    return v;
}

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
    record.time = LocalTime("%Y-%m-%dT%H:%M:%S%z");
    record.port = port;
    record.byId = ByIdName(port, options.sysRoot);
    record.result = result;
    return record;
}

RadioRecord ProgramRadio(const std::string& port, const FleetPlan& plan,
                         const FleetOptions& options, const std::optional<MemoryImage>& backup) {
    RadioRecord record = UnprogrammedRadio(port, RadioResult::NoAnswer, options);
    const auto start = Clock::now();
    const auto finish = [&](RadioResult result) {
        record.result = result;
        record.seconds = SecondsSince(start);
        return record;
    };
    LinkOptions link = LinkOptionsFor(port, options);

    // 1. The radio's memory as it is, kept before anything is written.
    MemoryImage before{};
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
    std::string error;
    record.keptImage = KeepImage(before, "read", error);
    if (record.keptImage.empty()) {
        record.detail = error;
        return finish(RadioResult::ArchiveFailed);
    }
    if (options.stopping()) {
        return finish(RadioResult::Abandoned);
    }

    // 2. The write, carrying over the radio's own bytes from that read.
    WriteImage written{};
    const EncodeResult encoded = EncodeImage(plan.plan, plan.language, before, written);
    if (!encoded.ok) {
        record.detail = encoded.message;
        return finish(RadioResult::WriteBroken);
    }
    MemoryImage expected = before;
    for (std::size_t a = 0; a < kWriteImageSize; ++a) {
        if (WrittenAddress(a)) {
            expected[a] = written[a];
        }
    }
    {
        link.newPassword = options.newPassword;
        link.changePassword = options.changePassword;
        ChannelPlan toWrite = plan.plan;
        MemoryImage carried = before;
        const auto t = Clock::now();
        const Transfer write = Run(LinkCommand::Write, link, toWrite, carried);
        record.phases.write = SecondsSince(t);
        if (write.status != kExitOk) {
            record.detail = write.messages;
            return finish(RadioResult::WriteBroken);
        }
    }

    // 3. Read back and compare every written address.
    if (options.changePassword) {
        link.password = options.newPassword;
    }
    link.newPassword.clear();
    link.changePassword = false;
    MemoryImage held{};
    ChannelPlan scratch = plan.plan;
    const auto t = Clock::now();
    const Transfer check = Run(LinkCommand::Read, link, scratch, held);
    record.phases.checkRead = SecondsSince(t);
    if (check.status != kExitOk) {
        record.detail = check.messages;
        return finish(RadioResult::CheckUnread);
    }
    record.differences = WrittenDifferences(expected, held);
    return finish(record.differences.empty() ? RadioResult::WrittenAndChecked
                                             : RadioResult::CheckFailed);
}

ProbeResult ProbeRadio(const std::string& port, const FleetOptions& options, MemoryImage& image) {
    struct stat st{};
    if (::stat(port.c_str(), &st) != 0) {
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

std::string RecordLine(const RadioRecord& record, bool english) {
    std::string line = record.port + "  " + ResultText(record.result, english) + "  " +
                       Seconds(record.seconds) + " s";
    if (!record.keptImage.empty()) {
        line += "  " + record.keptImage;
    }
    for (const auto& d : record.differences) {
        line += "\n    " + d;
    }
    return line;
}

std::string SummaryLine(const std::vector<RadioRecord>& records, bool english) {
    int good = 0;
    std::vector<std::string> failed;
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
    std::string json = "{\"time\":" + JsonString(r.time) + ",\"port\":" + JsonString(r.port) +
                       ",\"by_id\":" + JsonString(r.byId) +
                       ",\"result\":" + JsonString(RowOf(r.result).key) +
                       ",\"seconds\":" + Seconds(r.seconds) +
                       ",\"phases\":{\"backup_read\":" + Seconds(r.phases.backupRead) +
                       ",\"write\":" + Seconds(r.phases.write) +
                       ",\"check_read\":" + Seconds(r.phases.checkRead) + "}" +
                       ",\"image\":" + JsonString(r.keptImage) +
                       ",\"variation_row\":" + std::to_string(r.variationRow) +
                       ",\"differences\":[";
    for (std::size_t i = 0; i < r.differences.size(); ++i) {
        json += (i == 0 ? "" : ",") + JsonString(r.differences[i]);
    }
    return json + "],\"detail\":" + JsonString(r.detail) + "}";
}

int FleetExitStatus(const std::vector<RadioRecord>& records) {
    for (const auto& r : records) {
        if (r.result != RadioResult::WrittenAndChecked) {
            return RowOf(r.result).exitStatus;
        }
    }
    return kExitOk;
}

std::string CheckLogWritable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::strerror(errno);
    }
    ::close(fd);
    return {};
}

std::string AppendLogLine(const std::string& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::strerror(errno);
    }
    const std::string whole = line + "\n";
    std::string error;
    const ssize_t n = ::write(fd, whole.data(), whole.size());
    if (n != static_cast<ssize_t>(whole.size())) {
        error = n < 0 ? std::strerror(errno) : "the disk is full";
    } else if (::fsync(fd) != 0 && errno != EINVAL) {
        error = std::strerror(errno);
    }
    ::close(fd);
    return error;
}

std::string SameDevicePair(const std::vector<std::string>& ports) {
    std::vector<std::pair<dev_t, ino_t>> ids(ports.size());
    std::vector<bool> known(ports.size(), false);
    for (std::size_t i = 0; i < ports.size(); ++i) {
        struct stat st{};
        if (::stat(ports[i].c_str(), &st) == 0) {
            ids[i] = {st.st_dev, st.st_ino};
            known[i] = true;
        }
        for (std::size_t j = 0; j < i; ++j) {
            const bool sameName = ports[i] == ports[j];
            if (sameName || (known[i] && known[j] && ids[i] == ids[j])) {
                return ports[j] + " and " + ports[i];
            }
        }
    }
    return {};
}

std::string ByIdName(const std::string& port, const std::string& sysRoot) {
    std::error_code ec;
    const fs::path folder = fs::path(sysRoot) / "dev/serial/by-id";
    const fs::path target = fs::weakly_canonical(port, ec);
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code e;
        if (fs::weakly_canonical(entry.path(), e) == target && !e) {
            return entry.path().string();
        }
    }
    return {};
}

std::vector<std::string> UsbSerialPorts(const std::string& sysRoot) {
    std::vector<std::string> ports;
    const auto all = ListSerialDevices((fs::path(sysRoot) / "sys/class/tty").string());
    for (const auto& p : all.value_or(std::vector<std::string>{})) {
        if (p.rfind("/dev/ttyUSB", 0) == 0 || p.rfind("/dev/ttyACM", 0) == 0) {
            ports.push_back(p);
        }
    }
    return ports;
}

}  // namespace fw::cli
