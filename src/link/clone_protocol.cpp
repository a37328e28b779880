/*
 * Builds the 13-byte password message by filling it with 0xFF, then copying up to six bytes of
 * each password into place and marking a password change in the last byte.
 */
#include "link/clone_protocol.h"

namespace fw::clone {

PasswordMessage BuildPasswordMessage(const std::string& password, const std::string& newPassword,
                                     bool change) {
    PasswordMessage message;
    message.fill(0xFF);
    auto place = [&message](const std::string& text, std::size_t at) {
        // Texts longer than six bytes are cut; shorter ones leave their remaining bytes 0xFF.
        for (std::size_t i = 0; i < text.size() && i < 6; ++i) {
            message[at + i] = static_cast<std::uint8_t>(text[i]);
        }
    };
    place(password, 0);
    if (change) {
        place(newPassword, 6);
        message[12] = 0x01;
    }
    return message;
}

}  // namespace fw::clone
