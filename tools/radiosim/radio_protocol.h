#pragma once
// The radio's side of the clone protocol, without any I/O: bytes in, replies out. The radio
// parses the line as a byte stream, so a message may arrive in any number of pieces.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace radiosim {

using Memory = std::array<std::uint8_t, 1024>;
using Bytes = std::vector<std::uint8_t>;

class RadioProtocol {
  public:
    RadioProtocol(const Memory& memory, std::string password);

    // Consumes the received bytes; returns the replies they call for, in order.
    std::vector<Bytes> Feed(const std::uint8_t* data, std::size_t count);
    // What a radio does after a pause on the line: it forgets a half-received message and
    // waits for a new handshake.
    void Reset();
    bool Idle() const { return state_ == State::Idle && pending_.empty(); }

    // True once after every completed write (the write end answered).
    bool TakeWriteCompleted();
    // True between the first data frame of a write and its end.
    bool Writing() const { return mode_ == Mode::Write; }
    // Every write stores a wrong byte at `address` (a flipped low bit), as a bad cable or a
    // failing memory would; -1 for none.
    void CorruptWritesAt(int address) { corruptAddress_ = address; }
    const Memory& memory() const { return memory_; }
    const std::string& password() const { return password_; }

  private:
    enum class State { Idle, Password, Session };
    enum class Mode { Unknown, Read, Write };

    // Handles the message at the start of pending_; false when more bytes are needed.
    bool Step(std::vector<Bytes>& replies);
    bool StepSession(std::vector<Bytes>& replies);
    void Consume(std::size_t count);

    Memory memory_;
    std::string password_;
    std::string newPassword_;
    bool changePassword_ = false;
    State state_ = State::Idle;
    Mode mode_ = Mode::Unknown;
    Bytes pending_;
    bool writeCompleted_ = false;
    int corruptAddress_ = -1;
};

// The memory of a radio fresh from the shop: a few channels, default settings, and
// recognisable bytes in the ranges the programmer never touches.
Memory DefaultMemory();

}  // namespace radiosim
