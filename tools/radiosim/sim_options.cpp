/*
 * Turns the simulator's argument list into SimOptions. ParseOptions walks the arguments once.
 * --no-pace clears a field, the names in flags set a bool, and each name in withValue takes the
 * next argument through a setter lambda that writes into o. A rejected or missing value, or an
 * unknown name, ends the parse with a message in error. The number parsers accept only whole
 * strings of digits, and ToAddress also allows a 0x prefix.
 */
#include "sim_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace radiosim {

const char* const kUsage =
    "usage: radiosim [--help] [--image FILE] [--save FILE] [--link PATH] [--password PW]\n"
    "                [--no-pace] [--silent] [--split N,M,...] [--delay-ms N [--delay-reply K]]\n"
    "                [--drop-reply K] [--hangup-after N] [--garbage TEXT]\n"
    "                [--corrupt-after-write ADDR]\n"
    "Plays the radio on a pseudo-terminal and prints the path of its line. --link refuses a\n"
    "path that exists and is not an earlier link of its own; --image takes 1024 bytes.\n";

namespace {

bool ToInt(const std::string& text, int& value) {
    const auto* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed and the value non-negative: "12" passes, while "12ms", "",
    // "+5" and "-1" fail.
    return ec == std::errc() && p == end && value >= 0;
}

bool ToSizes(const std::string& text, std::vector<std::size_t>& sizes) {
    std::size_t start = 0;
    // The <= lets the piece after the last comma be parsed too, so an empty piece fails, as in
    // "4,,8" or a trailing comma. "4,60" yields 4 and then 60, leaving start at 5.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        int n = 0;
        if (!ToInt(text.substr(start, comma - start), n) || n == 0) {
            return false;
        }
        sizes.push_back(static_cast<std::size_t>(n));
        start = comma + 1;
    }
    return !sizes.empty();
}

// A radio address, decimal or 0x-prefixed hexadecimal, below 1024.
bool ToAddress(const std::string& text, int& value) {
    // from_chars does not take a 0x prefix itself, so the prefix is skipped and the base switched
    // to 16. "0x3FF" gives 1023, and a bare "0x" fails on begin == end.
    const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
    const char* begin = text.data() + (hex ? 2 : 0);
    const auto* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
    return ec == std::errc() && p == end && begin != end && value >= 0 && value < 1024;
}

}  // namespace

std::optional<SimOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    SimOptions o;
    using Setter = std::function<bool(const std::string&)>;
    // Each setter returns false to reject its value. --password stores the text first, then
    // rejects more than six characters, the size of the radio's password field.
    const std::map<std::string, Setter> withValue{
        {"--image", [&](const std::string& v) { return o.imagePath = v, true; }},
        {"--save", [&](const std::string& v) { return o.savePath = v, true; }},
        {"--link", [&](const std::string& v) { return o.linkPath = v, true; }},
        {"--password", [&](const std::string& v) { return o.password = v, v.size() <= 6; }},
        {"--split", [&](const std::string& v) { return ToSizes(v, o.split); }},
        {"--delay-ms", [&](const std::string& v) { return ToInt(v, o.delayMs); }},
        {"--delay-reply", [&](const std::string& v) { return ToInt(v, o.delayReply); }},
        {"--drop-reply", [&](const std::string& v) { return ToInt(v, o.dropReply); }},
        {"--hangup-after", [&](const std::string& v) { return ToInt(v, o.hangupAfter); }},
        {"--garbage", [&](const std::string& v) { return o.garbage = v, true; }},
        {"--corrupt-after-write",
         [&](const std::string& v) { return ToAddress(v, o.corruptAddress); }},
    };
    const std::map<std::string, bool*> flags{
        {"--silent", &o.silent}, {"--help", &o.help}, {"-h", &o.help}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--no-pace") {
            o.pace = false;
        } else if (auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
        } else if (auto s = withValue.find(a); s != withValue.end()) {
            // The next argument is taken as the value whatever it looks like, so "--save --silent"
            // saves to a file named --silent.
            if (i + 1 >= args.size() || !s->second(args[i + 1])) {
                error = "bad or missing value for " + a;
                return std::nullopt;
            }
            ++i;
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace radiosim
