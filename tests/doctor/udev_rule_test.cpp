// The installed device rule: valid udev syntax, and every programming-cable chip it lists gets
// the uaccess tag and ModemManager's ignore flag, with no world-writable mode anywhere.
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "support/radiosim_process.h"
#include "support/temp_dir.h"

using namespace fw::test;

namespace {

// The rule file is found relative to the test data folder, two levels up and then into data/.
const std::string kRule = std::string(FW_TEST_DATA_DIR) + "/../../data/70-freqwriter.rules";

// key keeps any {…} part, such as ATTRS{idVendor}. op is the operator, and value is the text
// without its quotes.
struct Assignment {
    std::string key, op, value;
};

// One rule line as udev reads it: comma-separated KEY op "value" pairs; empty when it is not.
std::optional<std::vector<Assignment>> ParseRuleLine(const std::string& line) {
    // The key is upper-case letters or '_', optionally followed by {name}, and the value must be
    // double-quoted with no quote inside. For example, ATTRS{idVendor}=="1a86" gives key
    // ATTRS{idVendor}, op == and value 1a86.
    static const std::regex pair(
        R"re(\s*([A-Z_]+(\{[A-Za-z_0-9]+\})?)\s*(==|!=|\+=|-=|:=|=)\s*"([^"]*)"\s*)re");
    std::vector<Assignment> pairs;
    std::size_t at = 0;
    while (at < line.size()) {
        // The line is cut at every comma, so a comma inside a quoted value splits it, and that
        // line fails to parse. After a trailing comma, at reaches the end and the loop stops.
        const std::size_t comma = std::min(line.find(',', at), line.size());
        std::smatch m;
        const std::string part = line.substr(at, comma - at);
        if (!std::regex_match(part, m, pair))
            return std::nullopt;
        pairs.push_back({m[1], m[3], m[4]});
        at = comma + 1;
    }
    return pairs;
}

TEST(DeviceRule, IsValidUdevSyntax) {
    // udevadm verify arrived with systemd 253; older machines get the parse below only.
    if (RunProcess({"udevadm", "verify", "--help"}, 30).status == 0) {
        const auto verify = RunProcess({"udevadm", "verify", kRule}, 30);
        EXPECT_EQ(verify.status, 0) << verify.out << verify.err;
    }

    std::istringstream in(ReadFile(kRule));
    std::set<std::string> labels, gotos;
    const std::set<std::string> matchKeys{"ACTION", "SUBSYSTEM", "KERNEL", "ATTRS{idVendor}",
                                          "ATTRS{idProduct}"};
    const std::set<std::string> assignKeys{"TAG", "ENV{ID_MM_DEVICE_IGNORE}", "GOTO", "LABEL"};
    int rules = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and comment lines are skipped. Any other line that does not parse fails the
        // test at once.
        if (line.empty() || line[0] == '#')
            continue;
        const auto pairs = ParseRuleLine(line);
        ASSERT_TRUE(pairs) << "not a rule line: " << line;
        ++rules;
        for (const auto& p : *pairs) {
            // Only == and != count as matches. Every other operator must use one of the assignment
            // keys.
            const bool match = p.op == "==" || p.op == "!=";
            EXPECT_TRUE(match ? matchKeys.count(p.key) : assignKeys.count(p.key))
                << p.key << p.op << " in: " << line;
            if (p.key == "LABEL")
                labels.insert(p.value);
            if (p.key == "GOTO")
                gotos.insert(p.value);
            EXPECT_NE(p.key, "MODE") << "no mode is set, world-writable or not";
        }
    }
    // The file must hold more than four rule lines.
    EXPECT_GT(rules, 4);
    // Every GOTO target needs a LABEL. A LABEL that no GOTO names is allowed.
    for (const auto& target : gotos)
        EXPECT_TRUE(labels.count(target)) << "GOTO without its LABEL: " << target;
}

TEST(DeviceRule, MatchesEveryProgrammingCable) {
    const std::vector<std::pair<std::string, std::string>> cables{
        {"1a86", "7523"}, {"067b", "2303"}, {"10c4", "ea60"}, {"0403", "6001"}};
    std::istringstream in(ReadFile(kRule));
    std::vector<std::vector<Assignment>> lines;
    // Lines that fail to parse are simply skipped here, because IsValidUdevSyntax already fails on
    // them.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            if (auto pairs = ParseRuleLine(line))
                lines.push_back(*pairs);
    for (const auto& [vendor, product] : cables) {
        int matched = 0;
        for (const auto& pairs : lines) {
            std::set<std::string> seen;
            for (const auto& p : pairs)
                seen.insert(p.key + p.op + p.value);
            if (seen.count("ATTRS{idVendor}==" + vendor) &&
                seen.count("ATTRS{idProduct}==" + product)) {
                ++matched;
                EXPECT_TRUE(seen.count("TAG+=uaccess")) << vendor << ":" << product;
                EXPECT_TRUE(seen.count("ENV{ID_MM_DEVICE_IGNORE}=1")) << vendor << ":" << product;
            }
        }
        // Exactly one rule line must match each vendor:product pair.
        EXPECT_EQ(matched, 1) << vendor << ":" << product;
    }
}

}  // namespace
