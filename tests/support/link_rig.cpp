/*
 * Wires up a LinkRig. The constructor points TComm at the port, sends received bytes both to the
 * record and to the transfer, and sends hang-ups to a counter and to the transfer. StartRead and
 * StartWrite open the port before starting the transfer.
 */
#include "support/link_rig.h"

namespace fw::test {

LinkRig::LinkRig(const std::string& portPath) {
    host.portName = portPath;
    comm.SetCommName(portPath);
    comm.OnReceiveData = [this](const std::uint8_t* d, std::size_t n) {
        received.emplace_back(d, d + n);
        transfer.HandleChunk(d, n);
    };
    comm.OnRequestHangup = [this] {
        ++hangups;
        transfer.HandleLineFault();
    };
}

bool LinkRig::StartRead() {
    try {
        comm.OpenPort();
    } catch (const ECommsError&) {
        return false;
    }
    transfer.StartRead();
    return true;
}

bool LinkRig::StartWrite() {
    try {
        comm.OpenPort();
    } catch (const ECommsError&) {
        return false;
    }
    transfer.StartWrite();
    return true;
}

bool LinkRig::RunToEnd(std::chrono::seconds limit) {
    return loop.RunUntil([this] { return host.Ended(); }, EventLoop::Clock::now() + limit);
}

std::vector<unsigned char> PatternImage(unsigned seed) {
    std::vector<unsigned char> image(1024);
    // Each byte is bits 16 to 23 of a multiply-and-add state derived from seed, so the same seed
    // always gives the same image.
    unsigned x = seed * 2654435761u + 1;
    for (auto& b : image) {
        x = x * 1103515245u + 12345u;
        b = static_cast<unsigned char>(x >> 16);
    }
    return image;
}

}  // namespace fw::test
