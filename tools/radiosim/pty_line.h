#pragma once
// The simulator's end of the serial line: a pseudo-terminal master, in raw mode, with a slave
// descriptor kept open so that the line survives the host closing and reopening its end.
// Sending can be paced at the line's real speed.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace radiosim {

class PtyLine {
  public:
    // 9600 baud, one start bit, eight data bits, two stop bits.
    static constexpr long kByteNanos = 11L * 1000000000L / 9600L;

    PtyLine() = default;
    ~PtyLine();
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    // False with `error` set when no pseudo-terminal could be made.
    bool Open(std::string& error);
    void Close();
    const std::string& SlavePath() const { return slavePath_; }
    int MasterFd() const { return master_; }

    // Sends `bytes` starting no earlier than `start`; paced, byte by byte against absolute
    // deadlines. Returns when the last byte has left, as the time it has.
    timespec Send(const std::vector<std::uint8_t>& bytes, timespec start, bool pace);

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

timespec Now();
timespec AddNanos(timespec t, long long nanos);
bool Before(const timespec& a, const timespec& b);
void SleepUntil(const timespec& t);
long long NanosBetween(const timespec& from, const timespec& to);

}  // namespace radiosim
