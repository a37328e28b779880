#pragma once
// A whole radio link for tests: the real TComm on the simulator's pseudo-terminal, the core
// event loop, a clone transfer and a scripted host, with a record of the traffic both ways.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "link/clone_transfer.h"
#include "link/event_loop.h"
#include "link/serial_port.h"
#include "link/tracing_port.h"
#include "support/radiosim_process.h"
#include "support/transfer_fakes.h"

namespace fw::test {

class LinkRig {
  public:
    explicit LinkRig(const std::string& portPath);

    // Opens the port as a dialog's start button does and starts the transfer; false when the
    // port could not be opened.
    bool StartRead();
    bool StartWrite();
    // Runs the loop until the transfer has ended; false on time-out.
    bool RunToEnd(std::chrono::seconds limit = std::chrono::seconds(20));

    EventLoop loop;
    TComm comm{loop};
    std::vector<Bytes> sent;
    std::vector<Bytes> received;
    TracingPort port{comm,
                     [this](const std::uint8_t* d, std::size_t n) { sent.emplace_back(d, d + n); }};
    ScriptedHost host;
    ChannelPlan plan = StartupPlan();
    CloneTransfer transfer{port, loop, host, plan};
    int hangups = 0;
};

// A 1024-byte image with every byte different from its neighbours.
std::vector<unsigned char> PatternImage(unsigned seed);

}  // namespace fw::test
