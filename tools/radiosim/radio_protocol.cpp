/*
 * Plays the radio's side of the clone protocol as a byte-stream state machine. Feed appends
 * received bytes to pending_ and calls Step until more input is needed or nothing is left. Step
 * moves from Idle, which hunts for the handshake, to Password, which takes a 13-byte message, to
 * Session, where StepSession handles one command per call and collects replies. Consume strips
 * bytes from the front of pending_. memory_ is the radio's own copy that reads serve and writes
 * change, and DefaultMemory builds the image the simulator starts from.
 */
#include "radio_protocol.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace radiosim {
namespace {

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kPasswordAccepted = 'P';
constexpr std::uint8_t kFinished = 'F';
constexpr std::array<std::uint8_t, 7> kHandshake{'P', 'R', 'O', 'G', 'R', 'A', 'M'};
// Six bytes of current password, six of new password, then a flag byte at index 12.
constexpr std::size_t kPasswordMessage = 13;
constexpr std::size_t kWriteEnd = 20;
constexpr std::size_t kBlock = 64;

// Six bytes, the characters left-aligned and 0xFF after them.
std::array<std::uint8_t, 6> PasswordField(const std::string& text) {
    std::array<std::uint8_t, 6> field;
    field.fill(0xFF);
    for (std::size_t i = 0; i < text.size() && i < field.size(); ++i) {
        field[i] = static_cast<std::uint8_t>(text[i]);
    }
    return field;
}

std::string PasswordText(const std::uint8_t* field) {
    std::string text;
    // Stops at the first 0xFF or after six bytes, so a six-character field needs no terminator:
    // 'A', 'B' then four 0xFF gives "AB".
    for (std::size_t i = 0; i < 6 && field[i] != 0xFF; ++i) {
        text.push_back(static_cast<char>(field[i]));
    }
    return text;
}

}  // namespace

RadioProtocol::RadioProtocol(const Memory& memory, std::string password)
    : memory_(memory), password_(std::move(password)) {}

void RadioProtocol::Reset() {
    state_ = State::Idle;
    mode_ = Mode::Unknown;
    pending_.clear();
    changePassword_ = false;
}

bool RadioProtocol::TakeWriteCompleted() {
    return std::exchange(writeCompleted_, false);
}

void RadioProtocol::Consume(std::size_t count) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
}

std::vector<Bytes> RadioProtocol::Feed(const std::uint8_t* data, std::size_t count) {
    pending_.insert(pending_.end(), data, data + count);
    std::vector<Bytes> replies;
    // Step returns true after consuming a message or changing state, so one Feed can answer
    // several messages that arrived together.
    while (!pending_.empty() && Step(replies)) {
    }
    return replies;
}

bool RadioProtocol::Step(std::vector<Bytes>& replies) {
    switch (state_) {
        case State::Idle: {
            auto it =
                std::search(pending_.begin(), pending_.end(), kHandshake.begin(), kHandshake.end());
            if (it == pending_.end()) {
                // Keep a tail that may be the start of a handshake.
                if (pending_.size() > kHandshake.size()) {
                    // Keeps the last six bytes, one short of a handshake, since a complete one
                    // would already have been found; with 10 bytes pending, 4 are dropped.
                    Consume(pending_.size() - kHandshake.size() + 1);
                }
                return false;
            }
            Consume(static_cast<std::size_t>(it - pending_.begin()) + kHandshake.size());
            state_ = State::Password;
            mode_ = Mode::Unknown;
            replies.push_back({kAck});
            return true;
        }
        case State::Password: {
            if (pending_.size() < kPasswordMessage) {
                return false;
            }
            const auto expected = PasswordField(password_);
            const bool accepted = std::equal(expected.begin(), expected.end(), pending_.begin());
            // A new password is recorded only when the current one matched and byte 12 is 0x01; it
            // takes effect only when a write session ends.
            changePassword_ = accepted && pending_[12] == 0x01;
            newPassword_ = changePassword_ ? PasswordText(pending_.data() + 6) : std::string();
            Consume(kPasswordMessage);
            if (!accepted) {
                state_ = State::Idle;  // a wrong password gets no answer at all
                return true;
            }
            state_ = State::Session;
            replies.push_back({kPasswordAccepted});
            return true;
        }
        case State::Session:
            return StepSession(replies);
    }
    return false;
}

bool RadioProtocol::StepSession(std::vector<Bytes>& replies) {
    const std::uint8_t command = pending_[0];
    switch (command) {
        case kAck:
            Consume(1);
            replies.push_back({kAck});
            return true;
        case 'R': {
            if (pending_.size() < 4) {
                return false;
            }
            // The address is big-endian from bytes 1 and 2. The request's fourth byte is not
            // examined, and every reply carries 64 bytes.
            const std::size_t address = (pending_[1] << 8) | pending_[2];
            Consume(4);
            // An out-of-range read is consumed with no reply; 0x3C0 is the highest start accepted,
            // since 0x3C0 + 64 = 1024.
            if (address + kBlock > memory_.size()) {
                return true;
            }
            mode_ = Mode::Read;
            Bytes reply{'W', static_cast<std::uint8_t>(address >> 8),
                        static_cast<std::uint8_t>(address & 0xFF), 0x40};
            reply.insert(reply.end(), memory_.begin() + static_cast<std::ptrdiff_t>(address),
                         memory_.begin() + static_cast<std::ptrdiff_t>(address + kBlock));
            replies.push_back(std::move(reply));
            return true;
        }
        case 'W': {
            // Byte 3 is the data length, 0 to 255, and the whole frame of 4 + length bytes must be
            // buffered before anything is decided.
            if (pending_.size() < 4 || pending_.size() < 4u + pending_[3]) {
                return false;
            }
            const std::size_t address = (pending_[1] << 8) | pending_[2];
            const std::size_t length = pending_[3];
            // A frame that would run past the memory is still consumed, but it gets no answer and
            // does not enter write mode.
            if (address + length <= memory_.size()) {
                std::copy_n(pending_.begin() + 4, length,
                            memory_.begin() + static_cast<std::ptrdiff_t>(address));
                const auto corrupt = static_cast<std::size_t>(corruptAddress_);
                if (corruptAddress_ >= 0 && corrupt >= address && corrupt < address + length) {
                    memory_[corrupt] ^= 0x01;
                }
                mode_ = Mode::Write;
                replies.push_back({kAck});
            }
            Consume(4 + length);
            return true;
        }
        case 'E': {
            // The end message is 20 bytes after a write and a single byte otherwise, so the mode
            // set by earlier frames decides how much to wait for.
            const std::size_t length = mode_ == Mode::Write ? kWriteEnd : 1;
            if (pending_.size() < length) {
                return false;
            }
            Consume(length);
            // Only a session that wrote commits a pending password change and raises the flag that
            // TakeWriteCompleted reports.
            if (mode_ == Mode::Write) {
                if (changePassword_) {
                    password_ = newPassword_;
                }
                writeCompleted_ = true;
            }
            // Reset also clears whatever is still pending, and the loop in Feed then stops on the
            // empty buffer.
            Reset();
            replies.push_back({kFinished});
            return true;
        }
        case 'P': {
            // A host that starts again sends the handshake in the middle of a session.
            const std::size_t n = std::min(pending_.size(), kHandshake.size());
            // Only as much of the handshake as has arrived is compared: "PRO" waits for more
            // bytes, while "PX" drops the 'P' as noise.
            if (!std::equal(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n),
                            kHandshake.begin())) {
                Consume(1);
                return true;
            }
            if (n < kHandshake.size()) {
                return false;
            }
            Reset();
            return true;  // the idle state answers the handshake
        }
        default:
            Consume(1);  // noise
            return true;
    }
}

Memory DefaultMemory() {
    Memory m;
    m.fill(0xFF);
    auto put = [&m](std::size_t address, std::initializer_list<std::uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), m.begin() + static_cast<std::ptrdiff_t>(address));
    };
    // Channels 1 to 3: 435.12500 both ways high wide; 446.00625 with PTT ID; 150.00000 receive
    // only.
    put(0x010, {0x00, 0x25, 0x51, 0x43, 0x00, 0x25, 0x51, 0x43, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x3F,
                0xA0, 0x5A});
    put(0x020, {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x0F,
                0xA1, 0x5B});
    put(0x030, {0x00, 0x00, 0x00, 0x15, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x2F,
                0xB0, 0x5C});
    put(0x110, {0x00, 0x00, 0x0A, 0x00, 0x00, 0x01, 0x00, 0x0A, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
                0xFF, 0xFF});
    put(0x120, {'0', '0', '0'});
    put(0x12C, {0x00, 0x00, 0x01, 0x01, 0x04, 0x00, 0x00, 0x00, 0x05, 0x01, 0x01, 0x00, 0x00, 0x00,
                0x05, 0x01});
    put(0x13C, {0x00, 0x00, 0x00, 0x00});
    put(0x140, {'1', '2', '3', '4', '5'});
    put(0x160, {0x00, 0xFF, 0x1F, 0x33, 0x01, 0x03, 0x00, 0x03, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55,
                0x66, 0x77});
    put(0x170, {0xFF, 0x00, 0x00, 0x90, 0x01, 0x00, 0x0A, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                0x07, 0x00});
    put(0x1B8, {'R', '5', '1', '0', '4', 0x01, 0xF8, 0xFF});
    put(0x300, {'H', 'E', 'L', 'L', 'O'});
    // The radio's own settings, which a programmer must leave alone.
    for (std::size_t a = 0x180; a < 0x1B8; ++a) {
        // Each byte depends on its address, so a stray change in this range is easy to spot: 0x181
        // holds 0xA0 ^ 0x01 = 0xA1.
        m[a] = static_cast<std::uint8_t>(0xA0 ^ (a & 0x3F));
    }
    for (std::size_t a = 0x340; a < 0x400; ++a) {
        // Here the low seven address bits are used: 0x340 & 0x7F is 0x40, so 0x340 holds 0x50 ^
        // 0x40 = 0x10.
        m[a] = static_cast<std::uint8_t>(0x50 ^ (a & 0x7F));
    }
    return m;
}

}  // namespace radiosim
