/*
 * Maps a USB vendor and product id pair to the known serial chip it names, with that chip's kernel
 * module.
 */
#include "doctor/cable_chips.h"

#include <array>

namespace fw::doctor {
namespace {

constexpr std::array<CableChip, 8> kChips{{
    {"1a86", "7523", "CH340", "ch341"},
    {"1a86", "5523", "CH341", "ch341"},
    {"067b", "2303", "PL2303", "pl2303"},
    {"067b", "23a3", "PL2303GC", "pl2303"},
    {"10c4", "ea60", "CP210x", "cp210x"},
    {"0403", "6001", "FTDI FT232R", "ftdi_sio"},
    {"0403", "6015", "FTDI FT-X", "ftdi_sio"},
    {"1a86", "55d4", "CH9102", "cdc_acm"},
}};

}  // namespace

// Linear scan with exact string comparison, so ids must match the table's lower-case form; "1A86"
// finds nothing.
std::optional<CableChip> FindCableChip(const std::string& vendorId, const std::string& productId) {
    for (const CableChip& chip : kChips)
        if (vendorId == chip.vendorId && productId == chip.productId)
            return chip;
    return std::nullopt;
}

}  // namespace fw::doctor
