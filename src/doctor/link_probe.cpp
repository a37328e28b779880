/*
 * Opens a serial port, waits a settle period, then plays the start of a clone read and sorts what
 * comes back into a ProbeOutcome. It sends the handshake, then the password message, and once the
 * password is taken it sends the ACK and the end byte that close the exchange. Exchange gathers
 * every received byte into one buffer through the port's receive callback. Converse stops at the
 * first answer that is not the expected single byte. After a half-way stop the line rests before
 * the port closes.
 */
#include "doctor/link_probe.h"

#include <algorithm>

#include "link/clone_protocol.h"
#include "link/event_loop.h"
#include "link/serial_port.h"

namespace fw::doctor {
namespace {

// After the first bytes of an answer, the rest of it arrives within this time.
constexpr std::chrono::milliseconds kTrailingBytes{60};

class Exchange {
  public:
    Exchange(TComm& comm, EventLoop& loop, std::chrono::milliseconds answer)
        : comm_(comm), loop_(loop), answer_(answer) {
        // The callback captures this object, so the destructor must clear it before the Exchange
        // is gone. Bytes arriving during the settle wait collect in received_ for Converse to
        // check.
        comm_.OnReceiveData = [this](const std::uint8_t* data, std::size_t count) {
            received_.insert(received_.end(), data, data + count);
        };
    }
    ~Exchange() { comm_.OnReceiveData = nullptr; }

    // What arrived before anything was sent.
    const std::vector<std::uint8_t>& Received() const { return received_; }

    // Sends `message` and returns what comes back, waiting for an answer ending in `last`.
    std::vector<std::uint8_t> Ask(const std::uint8_t* message, std::size_t count,
                                  std::uint8_t last) {
        received_.clear();
        comm_.WriteData(message, count);
        loop_.RunUntil([&] { return !received_.empty() && received_.back() == last; },
                       EventLoop::Clock::now() + answer_);
        // Once anything has arrived, a short extra wait picks up bytes behind it, so a longer
        // reply is returned whole and fails the single-byte comparisons.
        if (!received_.empty())
            loop_.RunFor(kTrailingBytes);
        return received_;
    }
    std::vector<std::uint8_t> Ask(std::uint8_t message, std::uint8_t last) {
        return Ask(&message, 1, last);
    }

  private:
    TComm& comm_;
    EventLoop& loop_;
    std::chrono::milliseconds answer_;
    std::vector<std::uint8_t> received_;
};

ProbeReport Sort(const std::vector<std::uint8_t>& reply) {
    const auto& handshake = clone::kHandshake;
    // A reply that starts with the whole handshake is Echo, an empty one is Silent, and anything
    // else is Unexpected.
    const bool echo = reply.size() >= handshake.size() &&
                      std::equal(handshake.begin(), handshake.end(), reply.begin());
    if (reply.empty())
        return {ProbeOutcome::Silent, {}, {}};
    return {echo ? ProbeOutcome::Echo : ProbeOutcome::Unexpected, reply, {}};
}

ProbeReport Converse(Exchange& line, const std::string& password) {
    if (!line.Received().empty())
        return {ProbeOutcome::Unexpected, line.Received(), {}};  // chatter nobody asked for
    const auto ack = line.Ask(clone::kHandshake.data(), clone::kHandshake.size(), clone::kAck);
    // Only a lone ACK goes on; an ACK followed by stray bytes is sorted like any other reply.
    if (ack != std::vector<std::uint8_t>{clone::kAck})
        return Sort(ack);
    const auto message = clone::BuildPasswordMessage(password, {}, false);
    const auto accepted = line.Ask(message.data(), message.size(), clone::kPasswordAccepted);
    if (accepted.empty())
        return {ProbeOutcome::PasswordRefused, {}, {}};  // the radio is waiting for a handshake
    if (accepted != std::vector<std::uint8_t>{clone::kPasswordAccepted})
        return {ProbeOutcome::Unexpected, accepted, {}};
    // As a read ends: the radio's ready ACK, then the end and its 'F'.
    const auto ready = line.Ask(clone::kAck, clone::kAck);
    const auto finished = line.Ask(clone::kEnd, clone::kFinished);
    if (ready != std::vector<std::uint8_t>{clone::kAck} || finished.empty() ||
        finished.front() != clone::kFinished)
        return {ProbeOutcome::NoFinish, finished, {}};
    return {ProbeOutcome::PasswordAccepted, {}, {}};
}

}  // namespace

ProbeReport ProbeLink(const std::string& port, const std::string& password, ProbeTiming timing) {
    EventLoop loop;
    TComm comm(loop);
    comm.SetCommName(port);
    try {
        comm.OpenPort();
    } catch (const ECommsError& e) {
        // Prefers the error's detail and falls back to what() when the detail is empty.
        return {ProbeOutcome::OpenFailed, {}, e.detail().empty() ? e.what() : e.detail()};
    }
    ProbeReport report;
    {
        // The inner scope destroys the Exchange, which clears the receive callback, before the
        // line rests and the port closes.
        Exchange line(comm, loop, timing.answer);
        loop.RunFor(timing.settle);
        report = Converse(line, password);
    }
    // These outcomes may leave the radio mid-exchange. Silent, refused and accepted outcomes close
    // at once.
    const bool halfWay = report.outcome == ProbeOutcome::Unexpected ||
                         report.outcome == ProbeOutcome::Echo ||
                         report.outcome == ProbeOutcome::NoFinish;
    if (halfWay)
        loop.RunFor(timing.rest);
    comm.ClosePort();
    return report;
}

}  // namespace fw::doctor
