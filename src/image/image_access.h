#pragma once
// One small typed accessor for the radio's memory: bytes, bits, little-endian words and padded
// texts at radio addresses. The codec goes through it instead of indexing arrays by hand, so
// byte order and padding are decided in one place.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fw {

class ImageReader {
  public:
    explicit ImageReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t Byte(size_t address) const { return bytes_[address]; }
    bool Bit(size_t address, uint8_t mask) const { return (bytes_[address] & mask) != 0; }
    uint16_t Word(size_t address) const {
        return static_cast<uint16_t>(bytes_[address] | (bytes_[address + 1] << 8));
    }
    uint32_t Dword(size_t address) const {
        return static_cast<uint32_t>(Word(address)) |
               (static_cast<uint32_t>(Word(address + 2)) << 16);
    }
    bool AllEqual(size_t address, size_t count, uint8_t value) const {
        for (size_t i = 0; i < count; ++i) {
            if (bytes_[address + i] != value)
                return false;
        }
        return true;
    }
    // The bytes from `address` up to, not including, the first stop byte, at most `width`.
    // Every other byte is taken as it stands, control bytes included.
    std::string Text(size_t address, size_t width, uint8_t stop, int otherStop = -1) const {
        std::string text;
        for (size_t i = 0; i < width; ++i) {
            const uint8_t b = bytes_[address + i];
            if (b == stop || b == otherStop)
                break;
            text += static_cast<char>(b);
        }
        return text;
    }

  private:
    std::span<const uint8_t> bytes_;
};

class ImageWriter {
  public:
    explicit ImageWriter(std::span<uint8_t> bytes) : bytes_(bytes) {}

    void SetByte(size_t address, uint8_t value) { bytes_[address] = value; }
    void SetWord(size_t address, uint16_t value) {
        bytes_[address] = static_cast<uint8_t>(value);
        bytes_[address + 1] = static_cast<uint8_t>(value >> 8);
    }
    void SetDword(size_t address, uint32_t value) {
        SetWord(address, static_cast<uint16_t>(value));
        SetWord(address + 2, static_cast<uint16_t>(value >> 16));
    }
    void Fill(size_t address, size_t count, uint8_t value) {
        for (size_t i = 0; i < count; ++i)
            bytes_[address + i] = value;
    }
    void CopyBytes(size_t address, std::span<const uint8_t> values) {
        for (size_t i = 0; i < values.size(); ++i)
            bytes_[address + i] = values[i];
    }
    // The text cut to `width` bytes, then `pad` up to the end of the field.
    void SetText(size_t address, size_t width, std::string_view text, uint8_t pad) {
        for (size_t i = 0; i < width; ++i) {
            bytes_[address + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : pad;
        }
    }

  private:
    std::span<uint8_t> bytes_;
};

}  // namespace fw
