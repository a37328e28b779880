#pragma once
// The programming station: one plan into many radios, each on its own port and thread, each
// backed up before the write and read back after it, with one log record per radio.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "image/codec.h"
#include "model/channel_plan.h"
#include "model/language.h"

namespace fw::cli {

struct FleetOptions {
    std::vector<std::string> ports;  // as given; empty with autoPorts
    bool autoPorts = false;          // --ports auto: every USB serial device that appears
    std::string password;
    std::string newPassword;
    bool changePassword = false;
    std::string logPath;
    bool watch = false;
    bool english = false;
    std::string sysRoot = "/";  // where /sys and /dev are looked up; tests point it elsewhere
    // Asked between the steps of a radio: a stop keeps a radio from being written, but a write
    // under way is finished and checked, never left half-done.
    std::function<bool()> stopping = [] { return false; };
};

enum class RadioResult {
    WrittenAndChecked,
    PortFailed,     // the port could not be opened: nothing was sent
    NoAnswer,       // the backup read got no answer: nothing was written
    WrongPassword,  // the radio rejected the password: nothing was written
    WriteBroken,    // the line broke during the write: the radio may be half-written
    CheckFailed,    // the read-back differs from what was written
    CheckUnread,    // written, but the read-back got no answer
    ArchiveFailed,  // the radio's memory could not be kept: nothing was written
    Abandoned,      // stopped after the backup read: nothing was written
    NoVariation,    // every row of the variation list is used: nothing was written
};

struct PhaseSeconds {
    double backupRead = 0;
    double write = 0;
    double checkRead = 0;
};

struct RadioRecord {
    std::string time;  // local time the radio was started, ISO 8601
    std::string port;
    std::string byId;  // the cable's /dev/serial/by-id name, if any
    RadioResult result = RadioResult::NoAnswer;
    double seconds = 0;
    PhaseSeconds phases;
    std::string keptImage;     // the archived image read before the write (its path)
    std::string writtenImage;  // the archived image the radio should hold after it
    std::vector<std::string> differences;
    std::string detail;  // the transfer's own last message, for the log
    int variationRow = 0;  // the row of the variation list this radio got, from 1; 0 for none
};

// Values that differ between radios (--vary): a header naming the settings, then one row per
// radio in programming order. Settings that can vary: IdCode, StunCode, BeginOfTxCode,
// EndOfTxCode.
struct Variation {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};
// Reads and checks the whole list through the settings' entry rules; nullopt with `error` set
// (naming the line) when anything in it would not be accepted.
std::optional<Variation> ParseVariation(const std::string& text, std::string& error);
// The plan with row `row` (from 0) of the list applied.
ChannelPlan VariedPlan(const ChannelPlan& plan, Language language, const Variation& variation,
                       std::size_t row);

// What the station writes into every radio: the plan and the language it was loaded in.
struct FleetPlan {
    ChannelPlan plan;
    Language language = Language::Chinese;
};

// Reads, keeps, writes and checks one radio. `backup` is the image of a read already made on
// this port (the watch mode's probe), so the radio is not read twice. Safe to run on several
// threads at once, one port each.
RadioRecord ProgramRadio(const std::string& port, const FleetPlan& plan,
                         const FleetOptions& options,
                         const std::optional<MemoryImage>& backup = std::nullopt);

// Whether a radio answers on `port` with the options' password: a whole read, which leaves the
// radio as it was. The image read is returned when the radio answered.
enum class ProbeResult { Answered, PasswordRejected, Silent, NoPort };
ProbeResult ProbeRadio(const std::string& port, const FleetOptions& options,
                       MemoryImage& image);

// One line of the station's output and summary, in the options' language.
std::string ResultText(RadioResult result, bool english);
std::string RecordLine(const RadioRecord& record, bool english);
std::string SummaryLine(const std::vector<RadioRecord>& records, bool english);

// The exit status of the whole station: 0 when every radio was written and checked.
int FleetExitStatus(const std::vector<RadioRecord>& records);

// A record of a radio that was found but not programmed (the watch mode's wrong password).
RadioRecord UnprogrammedRadio(const std::string& port, RadioResult result,
                              const FleetOptions& options);

// The JSON line of a record, without the line end.
std::string RecordJson(const RadioRecord& record);

// Whether something stands at the port's name (a device node; on Windows a COM port of the
// system's list).
bool PortExists(const std::string& port);

// Empty when the log can be opened for appending (it is created if missing), else why not.
std::string CheckLogWritable(const std::string& path);

// Appends one line to the log with a single write and flushes it to disk, so a crash of the
// station loses at most the record being written. Empty on success, else why not.
std::string AppendLogLine(const std::string& path, const std::string& line);

// Ports that name the same device (a by-id link and its /dev/ttyUSB path): the first such
// pair as "A and B", empty when all differ.
std::string SameDevicePair(const std::vector<std::string>& ports);

// The /dev/serial/by-id name that leads to `port`, empty when none does.
std::string ByIdName(const std::string& port, const std::string& sysRoot);

// The USB serial devices now present (ttyUSB*, ttyACM* of the device list).
std::vector<std::string> UsbSerialPorts(const std::string& sysRoot);

}  // namespace fw::cli
