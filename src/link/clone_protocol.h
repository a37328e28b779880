#pragma once
// The bytes of the clone protocol: what the program sends and what the radio answers.

#include <array>
#include <cstdint>
#include <string>

namespace fw::clone {

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kPasswordAccepted = 'P';
constexpr std::uint8_t kBlockReplyStart = 'W';
constexpr std::uint8_t kFinished = 'F';
constexpr std::uint8_t kReadRequest = 'R';
constexpr std::uint8_t kDataFrame = 'W';
constexpr std::uint8_t kEnd = 'E';

constexpr std::array<std::uint8_t, 7> kHandshake{'P', 'R', 'O', 'G', 'R', 'A', 'M'};

constexpr std::size_t kPasswordMessageSize = 13;
constexpr std::size_t kBlockSize = 64;
constexpr std::size_t kBlockReplySize = 68;  // 'W', address high, address low, 0x40, 64 bytes
constexpr int kBlockCount = 16;
constexpr std::size_t kFrameDataSize = 16;
constexpr std::size_t kShortFrameDataSize = 8;
constexpr std::size_t kFrameSize = 4 + kFrameDataSize;
constexpr std::size_t kWriteEndSize = 20;
constexpr int kReadProgressMax = 16;
constexpr int kWriteProgressMax = 50;

// The write leaves out 0x180 to 0x1B7: after 0x170 comes 0x1B8. The one 8-byte frame is at
// 0x1F8, and the write ends before 0x340.
constexpr int kSkipFromHigh = 0x01, kSkipFromLow = 0x80, kSkipToLow = 0xB8;
constexpr int kShortFrameHigh = 0x01, kShortFrameLow = 0xF8;
constexpr int kWriteEndHigh = 0x03, kWriteEndLow = 0x40;
constexpr int kReadEndHigh = 0x04;

using PasswordMessage = std::array<std::uint8_t, kPasswordMessageSize>;

// Bytes 1-6 the password, 7-12 the new password when `change`, 13 0x01 when `change`; 0xFF
// everywhere else. At most six characters of each are used.
PasswordMessage BuildPasswordMessage(const std::string& password, const std::string& newPassword,
                                     bool change);

}  // namespace fw::clone
