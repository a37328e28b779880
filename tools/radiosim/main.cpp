// radiosim: plays the 16-channel radio on a pseudo-terminal, for tests, benchmarks and users
// without a radio. Prints the path of its end of the line, then answers the clone protocol
// until it is terminated.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "pty_line.h"
#include "radio_protocol.h"
#include "sim_options.h"
#include "store/atomic_file.h"

namespace radiosim {
namespace {

volatile sig_atomic_t gStop = 0;  // set by the signal handler only
void OnSignal(int) {
    gStop = 1;
}

// A radio forgets a half-received message after this much silence on the line.
constexpr long long kForgetNanos = 400LL * 1000000LL;
constexpr long long kPieceGapNanos = 45LL * 1000000LL;
constexpr std::size_t kBlockReply = 68;
constexpr char kPtyFolder[] = "/dev/pts/";

// Reads at most one byte more than a memory image, without waiting: a FIFO or a device such as
// /dev/zero is refused at once instead of hanging the simulator or filling the memory.
bool LoadImage(const std::string& path, Memory& memory, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::vector<char> bytes(memory.size() + 1);
    std::size_t got = 0;
    while (regular && got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!regular || got != memory.size()) {
        error = path + " is not a 1024-byte memory image";
        return false;
    }
    std::memcpy(memory.data(), bytes.data(), memory.size());
    return true;
}

bool SaveImage(const std::string& path, const Memory& memory) {
    const std::string_view bytes(reinterpret_cast<const char*>(memory.data()), memory.size());
    return !fw::WriteFileAtomically(path, bytes).has_value();
}

// The link radiosim places points into the pseudo-terminals' folder; anything else at the
// path belongs to the user and is neither removed nor replaced.
bool IsOurLink(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT;
    char target[256];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    return S_ISLNK(st.st_mode) && n > 0 && std::string(target, static_cast<std::size_t>(n))
                                                   .rfind(kPtyFolder, 0) == 0;
}

std::vector<Bytes> Pieces(const Bytes& reply, const std::vector<std::size_t>& split) {
    if (split.empty() || reply.size() != kBlockReply) {
        return {reply};
    }
    std::vector<Bytes> pieces;
    std::size_t at = 0;
    for (std::size_t size : split) {
        if (at >= reply.size()) {
            break;
        }
        const std::size_t n = std::min(size, reply.size() - at);
        pieces.emplace_back(reply.begin() + static_cast<std::ptrdiff_t>(at),
                            reply.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    if (at < reply.size()) {
        pieces.emplace_back(reply.begin() + static_cast<std::ptrdiff_t>(at), reply.end());
    }
    return pieces;
}

class Simulator {
  public:
    Simulator(const SimOptions& options, PtyLine& line, RadioProtocol& radio)
        : o_(options), line_(line), radio_(radio) {}

    int Run() {
        lastActivity_ = Now();
        rxBusyUntil_ = lastActivity_;
        txBusyUntil_ = lastActivity_;
        std::vector<std::uint8_t> buffer(4096);
        while (gStop == 0) {
            pollfd p{line_.MasterFd(), POLLIN, 0};
            const int ready = poll(&p, 1, 100);
            const timespec now = Now();
            if (NanosBetween(lastActivity_, now) > kForgetNanos && !radio_.Idle()) {
                radio_.Reset();
            }
            if (ready <= 0) {
                continue;
            }
            if ((p.revents & POLLIN) == 0) {
                // No host on the line (the master sees a hang-up until a slave opens): back off.
                timespec pause = AddNanos(now, 20000000LL);
                SleepUntil(pause);
                continue;
            }
            const ssize_t n = ::read(line_.MasterFd(), buffer.data(), buffer.size());
            if (n <= 0) {
                SleepUntil(AddNanos(now, 20000000LL));
                continue;
            }
            if (o_.hangupAfter == 0) {
                return HangUp();
            }
            // The host's bytes take their line time to arrive.
            timespec arrival = Before(rxBusyUntil_, now) ? now : rxBusyUntil_;
            if (o_.pace) {
                arrival = AddNanos(arrival, n * PtyLine::kByteNanos);
            }
            rxBusyUntil_ = arrival;
            auto replies = radio_.Feed(buffer.data(), static_cast<std::size_t>(n));
            if (radio_.TakeWriteCompleted() && !o_.savePath.empty() &&
                !SaveImage(o_.savePath, radio_.memory())) {
                std::cerr << "radiosim: cannot save " << o_.savePath << "\n";
            }
            if (o_.silent) {
                replies.clear();
            }
            for (const auto& reply : replies) {
                if (Answer(reply, arrival)) {
                    return HangUp();
                }
            }
            lastActivity_ = Now();
        }
        return 0;
    }

  private:
    // True when the line is to be closed now.
    bool Answer(const Bytes& reply, timespec arrival) {
        ++replyCount_;
        if (o_.dropReply == replyCount_) {
            return false;
        }
        timespec start = Before(arrival, txBusyUntil_) ? txBusyUntil_ : arrival;
        if (o_.delayMs > 0 && (o_.delayReply == 0 || o_.delayReply == replyCount_)) {
            start = AddNanos(start, o_.delayMs * 1000000LL);
        }
        if (!o_.garbage.empty()) {
            start = line_.Send(Bytes(o_.garbage.begin(), o_.garbage.end()), start, o_.pace);
        }
        const auto pieces = Pieces(reply, o_.split);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            txBusyUntil_ = line_.Send(pieces[i], start, o_.pace);
            start = AddNanos(Before(txBusyUntil_, Now()) ? Now() : txBusyUntil_, kPieceGapNanos);
        }
        return o_.hangupAfter > 0 && replyCount_ >= o_.hangupAfter;
    }

    int HangUp() {
        // Let the host take the last reply before the line drops.
        SleepUntil(AddNanos(Now(), 50000000LL));
        line_.Close();
        // A radio switched off in the middle of a write keeps what it had stored so far.
        if (radio_.Writing() && !o_.savePath.empty() && !SaveImage(o_.savePath, radio_.memory())) {
            std::cerr << "radiosim: cannot save " << o_.savePath << "\n";
        }
        std::cerr << "radiosim: line closed\n";
        // Stay until terminated, so that whoever started us can tell a hang-up from a crash.
        while (gStop == 0) {
            pause();
        }
        return 0;
    }

    const SimOptions& o_;
    PtyLine& line_;
    RadioProtocol& radio_;
    timespec lastActivity_{};
    timespec rxBusyUntil_{};
    timespec txBusyUntil_{};
    int replyCount_ = 0;
};

}  // namespace
}  // namespace radiosim

int main(int argc, char** argv) {
    using namespace radiosim;
    std::string error;
    const auto options = ParseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "radiosim: " << error << "\n" << kUsage;
        return 1;
    }
    if (options->help) {
        std::cout << kUsage;
        return 0;
    }
    Memory memory = DefaultMemory();
    if (!options->imagePath.empty() && !LoadImage(options->imagePath, memory, error)) {
        std::cerr << "radiosim: " << error << "\n";
        return 1;
    }
    prctl(PR_SET_TIMERSLACK, 1UL);
    // A simulator whose starter has gone (a test that crashed) must not hold the line forever.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    struct sigaction action {};
    action.sa_handler = OnSignal;  // no SA_RESTART: poll and pause return on a signal
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);

    PtyLine line;
    if (!line.Open(error)) {
        std::cerr << "radiosim: " << error << "\n";
        return 1;
    }
    if (!options->linkPath.empty() && !IsOurLink(options->linkPath)) {
        std::cerr << "radiosim: " << options->linkPath
                  << " exists and is not a link to a pseudo-terminal; it is left alone\n";
        return 1;
    }
    if (!options->linkPath.empty()) {
        ::unlink(options->linkPath.c_str());
        if (::symlink(line.SlavePath().c_str(), options->linkPath.c_str()) != 0) {
            std::cerr << "radiosim: cannot link " << options->linkPath << ": "
                      << std::strerror(errno) << "\n";
            return 1;
        }
    }
    std::cout << line.SlavePath() << std::endl;

    RadioProtocol radio(memory, options->password);
    radio.CorruptWritesAt(options->corruptAddress);
    const int status = Simulator(*options, line, radio).Run();
    if (!options->linkPath.empty() && !IsOurLink(options->linkPath)) {
        std::cerr << "radiosim: " << options->linkPath
                  << " exists and is not a link to a pseudo-terminal; it is left alone\n";
        return 1;
    }
    if (!options->linkPath.empty()) {
        ::unlink(options->linkPath.c_str());
    }
    return status;
}
