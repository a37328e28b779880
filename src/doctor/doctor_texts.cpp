/*
 * Holds the doctor's finding texts and small words in both languages and fills their placeholders.
 * kTexts is indexed directly by FindingId, so TextsOf is a plain array lookup, and a compile-time
 * check keeps the table's order and length in step with the enum; Words picks a row of kWords by
 * LanguageIndex. Render replaces each {n} with the n-th value, so placeholder numbers, not
 * positions, tie values to text: LockHeld's Chinese text names {3} before {1}, its English text
 * after. The same value list therefore serves both languages.
 */
#include "doctor/doctor_texts.h"

#include <array>

namespace fw::doctor {
namespace {

using F = FindingId;

// Each entry in the order of FindingId; texts by LanguageIndex (Chinese, then English).
constexpr std::array<FindingTexts, 31> kTexts{{
    {F::DeviceFound, false, {"串口 {0}：{1}", "serial port {0}: {1}"}, {"", ""}},
    {F::NoDevices,
     true,
     {"没有找到串口设备", "no serial device found"},
     {"插上写频线（用 lsusb 查看它是否出现）",
      "plug the programming cable in (check that lsusb shows it)"}},
    {F::CableWithoutDriver,
     true,
     {"{0} 写频线（{1}）已插上，但没有加载驱动 {2}，因此没有串口{3}",
      "the {0} cable ({1}) is plugged in but no driver is bound, so it has no serial port{3}"},
     {"sudo modprobe {2}", "sudo modprobe {2}"}},
    {F::CableClaimed,
     true,
     {"{0} 写频线（{1}）已插上，但被另一个程序占用（{2}），因此没有串口{3}",
      "the {0} cable ({1}) is plugged in but a program holds the USB device ({2}), so it has no "
      "serial port{3}"},
     {"关闭占用它的程序（sudo fuser -v {2} 可查出是哪个），然后重新插拔写频线",
      "close the program that holds it (sudo fuser -v {2} names it), then plug the cable in "
      "again"}},
    {F::CableWithoutTty,
     true,
     {"{0} 写频线（{1}）已插上，驱动 {2} 已加载，但没有串口{3}",
      "the {0} cable ({1}) is plugged in and driver {2} is bound, but there is no serial port{3}"},
     {"重新插拔写频线；若仍如此，可能是驱动不认的仿冒芯片，请换一根写频线",
      "plug the cable in again; if that does not help, the chip may be a counterfeit the driver "
      "refuses: use another cable"}},
    {F::BrlttyNotRunning, false, {"brltty 没有运行", "brltty is not running"}, {"", ""}},
    {F::BrlttyIdle,
     false,
     {"brltty 在运行，但没有占用写频线", "brltty runs but holds no cable"},
     {"", ""}},
    {F::BrlttyHolds,
     true,
     {"盲文显示程序 brltty{0}抢占了写频线 {1}{2}，串口随即消失",
      "the braille display program brltty{0} claims the cable {1}{2}, so its serial port goes "
      "away"},
     {"sudo apt remove brltty（需要盲文显示器时改用：sudo ln -s /dev/null "
      "/etc/udev/rules.d/{3}），然后重新插拔写频线",
      "sudo apt remove brltty (if you use a braille display: sudo ln -s /dev/null "
      "/etc/udev/rules.d/{3} instead), then plug the cable in again"}},
    {F::PortMissing, true, {"串口 {0} 不存在{1}", "port {0} does not exist{1}"}, {"{2}", "{2}"}},
    {F::AccessOk,
     false,
     {"{0}：{1}，本程序可以读写（{2}）", "{0}: {1}, this program may read and write it ({2})"},
     {"", ""}},
    {F::AccessNotLoggedInAgain,
     true,
     {"{0}：{1}；用户 {2} 已加入组 {3}，但本次登录之后才加入，尚未生效",
      "{0}: {1}; user {2} is in group {3}, but joined after this login, so the session does not "
      "have it yet"},
     {"注销后重新登录（或在终端里先执行：newgrp {3}）",
      "log out and in again (or start a shell with: newgrp {3})"}},
    {F::AccessNotInGroup,
     true,
     {"{0}：{1}；用户 {2} 不在组 {3} 中，无权打开",
      "{0}: {1}; user {2} is not in group {3}, so it may not open it"},
     {"sudo usermod -aG {3} {2}，然后注销并重新登录",
      "sudo usermod -aG {3} {2}, then log out and in again"}},
    {F::AccessDenied,
     true,
     {"{0}：{1}；用户 {2} 无权读写", "{0}: {1}; user {2} may not read and write it"},
     {"sudo setfacl -m u:{2}:rw {0}（拔下写频线后失效；长期办法是安装 70-freqwriter.rules）",
      "sudo setfacl -m u:{2}:rw {0} (lasts until the cable is unplugged; for good, install "
      "70-freqwriter.rules)"}},
    {F::PortFree, false, {"{0} 没有被占用", "{0} is not in use"}, {"", ""}},
    {F::PortHeld,
     true,
     {"{0} 正被 {1}（进程 {2}）占用", "{0} is in use by {1} (process {2})"},
     {"关闭 {1}，或结束它：kill {2}", "close {1}, or end it: kill {2}"}},
    {F::LockHeld,
     true,
     {"{0} 被锁定：锁文件 {3} 属于 {1}（进程 {2}）",
      "{0} is locked by {1} (process {2}) through {3}"},
     {"关闭 {1}，或结束它：kill {2}", "close {1}, or end it: kill {2}"}},
    {F::LockStale,
     true,
     {"{0} 留有失效的锁文件 {1}：进程 {2} 已不存在",
      "{0} has a stale lock file {1}: process {2} is gone"},
     {"sudo rm {1}", "sudo rm {1}"}},
    {F::ModemManagerNotRunning,
     false,
     {"ModemManager 没有运行", "ModemManager is not running"},
     {"", ""}},
    {F::ModemManagerIgnores,
     false,
     {"ModemManager 在运行，但不碰 {0}", "ModemManager runs but leaves {0} alone"},
     {"", ""}},
    {F::ModemManagerProbes,
     true,
     {"ModemManager 在运行，可能会探测 {0} 并吞掉对讲机的握手应答",
      "ModemManager runs and may probe {0}, swallowing the radio's handshake"},
     {"sudo systemctl stop ModemManager（长期办法：安装 70-freqwriter.rules）",
      "sudo systemctl stop ModemManager (for good: install 70-freqwriter.rules)"}},
    {F::ModemManagerProbesUntilReplug,
     true,
     {"ModemManager 在运行，可能会探测 {0}：70-freqwriter.rules 已安装，但写频线是在安装之前插上的",
      "ModemManager runs and may probe {0}: 70-freqwriter.rules is installed, but the cable was "
      "plugged in before"},
     {"重新插拔写频线", "plug the cable in again"}},
    {F::ProbeOpenFailed,
     true,
     {"打不开 {0}：{1}", "{0} cannot be opened: {1}"},
     {"见上面关于 {0} 的检查", "see the checks of {0} above"}},
    {F::ProbeSilent,
     true,
     {"{0}：对讲机对握手没有任何应答：对讲机没有开机、插头没有插到底，或者这不是写频线的串口",
      "{0}: no answer at all to the handshake: the radio is off, the plug is not pushed fully "
      "into the radio, or this is not the cable's port"},
     {"打开对讲机，把插头用力插到底，再确认串口",
      "switch the radio on, push the plug in fully and check the port"}},
    {F::ProbeEcho,
     true,
     {"{0}：线路把发出的字节原样送回（{1}）：这根线不是这种对讲机的写频线",
      "{0}: the line sends back what it is sent ({1}): this is not a programming cable for this "
      "radio"},
     {"换用这种对讲机的写频线", "use a programming cable made for this radio"}},
    {F::ProbeUnexpected,
     true,
     {"{0}：收到的不是对讲机的应答（{1}）：串口上接的是别的设备，或线路速率不对",
      "{0}: bytes that are not the radio's answer ({1}): another device is on this port, or the "
      "line runs at another speed"},
     {"确认所选串口接的是对讲机的写频线", "make sure the port is the radio's programming cable"}},
    {F::ProbeAnswered,
     false,
     {"{0}：对讲机应答了握手", "{0}: the radio answers the handshake"},
     {"", ""}},
    {F::ProbeNoPassword,
     false,
     {"{0}：对讲机应答了握手，没有设密码",
      "{0}: the radio answers the handshake and has no password"},
     {"", ""}},
    {F::ProbeHasPassword,
     false,
     {"{0}：对讲机应答了握手；它设有密码（用 --password 检查密码）",
      "{0}: the radio answers the handshake; it has a password (check it with --password)"},
     {"", ""}},
    {F::ProbePasswordAccepted,
     false,
     {"{0}：对讲机应答了握手，并接受了密码",
      "{0}: the radio answers the handshake and accepts the password"},
     {"", ""}},
    {F::ProbePasswordRefused,
     true,
     {"{0}：对讲机应答了握手，但不接受密码“{1}”",
      "{0}: the radio answers the handshake but refuses the password \"{1}\""},
     {"输入对讲机的正确密码（--password）", "give the radio's own password (--password)"}},
    {F::ProbeNoFinish,
     true,
     {"{0}：对讲机接受了密码，但没有确认结束通信",
      "{0}: the radio took the password but did not confirm the end of the exchange"},
     {"关掉对讲机再打开", "switch the radio off and on again"}},
}};

// Entry i must carry FindingId i; an enum value inserted without its entry in the same place makes
// this false and the build fail, instead of TextsOf returning a neighbour's text.
constexpr bool InFindingOrder() {
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (static_cast<std::size_t>(kTexts[i].id) != i)
            return false;
    return true;
}
// The length check ties the array to ProbeNoFinish + 1 entries, so with the order check every
// FindingId up to ProbeNoFinish has exactly one entry at its own index.
static_assert(InFindingOrder() && kTexts.size() == static_cast<std::size_t>(F::ProbeNoFinish) + 1);

// Row 0 is Chinese and row 1 English, each listing the words in the field order of DoctorWords;
// problemsFound keeps a {0} for Render to fill with the count.
constexpr std::array<DoctorWords, 2> kWords{{
    {"正常", "问题", "解决：", "驱动", "固定名称", "USB 串口", "USB 调制解调器类串口", "主板串口",
     "root 用户", "属主", "访问控制表授权", "组成员", "未发现问题。", "发现 {0} 个问题。"},
    {"ok", "PROBLEM", "Fix:", "driver", "stable name", "USB serial", "USB modem-class serial",
     "built-in serial port", "as root", "as its owner", "through its access list", "as a member of",
     "No problem found.", "{0} problem(s) found."},
}};

}  // namespace

// The id must be no greater than ProbeNoFinish; no range check is made here, the static_assert
// above being what keeps the table that long.
const FindingTexts& TextsOf(FindingId id) {
    return kTexts[static_cast<std::size_t>(id)];
}

// LanguageIndex gives the row; it must be 0 or 1 for this two-row table.
const DoctorWords& Words(Language language) {
    return kWords[static_cast<std::size_t>(LanguageIndex(language))];
}

// Copies the pattern, replacing {d} for a single digit d with values[d]; other text, a lone brace
// and two-digit forms such as {10} are copied as they stand. For example "port {0} does not
// exist{1}" with values "/dev/ttyUSB0" and "" gives "port /dev/ttyUSB0 does not exist".
std::string Render(const char* pattern, const std::vector<std::string>& values) {
    std::string out;
    for (const char* p = pattern; *p != '\0'; ++p) {
        // p[1] is read only after p[0] matched and p[2] only after p[1] was a digit, so the test
        // never reads past the terminating nul.
        if (p[0] == '{' && p[1] >= '0' && p[1] <= '9' && p[2] == '}') {
            const auto index = static_cast<std::size_t>(p[1] - '0');
            // An index without a value renders as nothing, so a caller may pass fewer values than
            // the template names; inserted values are not scanned again, so a {0} inside one stays
            // as it is.
            if (index < values.size())
                out += values[index];
            // Skips the digit and closing brace; the loop's ++p then steps past the whole
            // placeholder.
            p += 2;
        } else {
            out.push_back(*p);
        }
    }
    return out;
}

}  // namespace fw::doctor
