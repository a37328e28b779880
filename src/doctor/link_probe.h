#pragma once
// The link probe: opens the port, sends the handshake as a read does and sorts what comes back.
// When the radio answers, the password message follows (the given password, or none), and an
// accepted password is followed by the end of the exchange, so the radio is left waiting for a
// new handshake, as after a read.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fw::doctor {

enum class ProbeOutcome {
    OpenFailed,        // the port cannot be opened
    Silent,            // no byte at all after the handshake
    Echo,              // the line sends back what it was sent
    Unexpected,        // bytes that are not the radio's answer
    PasswordAccepted,  // the radio answered and took the password
    PasswordRefused,   // the radio answered the handshake, but not the password
    NoFinish,          // the radio took the password, but did not end the exchange
};

struct ProbeReport {
    ProbeOutcome outcome = ProbeOutcome::Silent;
    std::vector<std::uint8_t> bytes;  // what came back, for Echo and Unexpected
    std::string detail;               // why the open failed
};

struct ProbeTiming {
    // As a read waits after opening, before the handshake.
    std::chrono::milliseconds settle{300};
    // How long each answer may take; the program's own supervision allows 500 ms.
    std::chrono::milliseconds answer{1000};
    // After an exchange that stopped half-way the line stays quiet this long before it closes,
    // so that a radio drops it, as it must before the program's own restart after 500 ms.
    std::chrono::milliseconds rest{500};
};

ProbeReport ProbeLink(const std::string& port, const std::string& password,
                      ProbeTiming timing = {});

}  // namespace fw::doctor
