/*
 * Describes the DTMF dialog as one table of DtmfControl entries. Build() creates the table once,
 * and DtmfControls() keeps it in a static. Small factories fill an entry for each kind: group
 * frames, lists bound to a Field for their items and to a string member of DtmfSettings, check
 * boxes bound to a bool member, and text fields with a length limit. The encode and decode groups
 * share a row grid made by RowY and Label. The stun group, autodial table and buttons use literal
 * rectangles, and the vector's order is the tab order.
 */
#include "ui/text/dtmf_layout.h"

namespace fw {
namespace {

using R = DtmfRole;
using K = ControlKind;
using D = DtmfSettings;

// Rows of the two left groups; labels in a right-aligned column 120 wide at x 8.
int RowY(int row) {
    // Rows are 27 apart from y 22: row 0 is at 22, and row 5 is at 22 + 135 = 157.
    return 22 + 27 * row;
}
QRect Label(int row) {
    return {8, RowY(row), 120, 22};
}

// A group has no parent group, label, items or bound member.
DtmfControl Group(R role, const char* zh, const char* en, QRect rect) {
    return {role, K::Group, R::None, {zh, en}, rect, {}, {}};
}

DtmfControl List(R role, R group, const char* zh, const char* en, QRect rect, QRect label,
                 Field items, std::string D::*text) {
    return {role, K::List, group, {zh, en}, rect, label, items, text};
}

DtmfControl Check(R role, R group, const char* zh, const char* en, QRect rect, QRect label,
                  bool D::*flag) {
    // maxLength and flag come after text in DtmfControl's member order, so they are assigned after
    // the brace initialisation instead of inside it.
    DtmfControl c{role, K::Check, group, {zh, en}, rect, label, {}};
    c.flag = flag;
    return c;
}

DtmfControl Text(R role, R group, const char* zh, const char* en, QRect rect, QRect label,
                 std::string D::*text, int maxLength) {
    DtmfControl c{role, K::Text, group, {zh, en}, rect, label, {}, text};
    c.maxLength = maxLength;
    return c;
}

std::vector<DtmfControl> Build() {
    // Encode lists start at x 144 and decode fields at x 150; both are 89 by 22 on the shared row
    // grid.
    const auto encodeList = [](int row) { return QRect(144, RowY(row), 89, 22); };
    const auto decodeField = [](int row) { return QRect(150, RowY(row), 89, 22); };
    // The check boxes sit at RowY(5) + 2 = 159 and are 18 high, centring them in the 22-high row.
    // The autodial table has null captions because its header texts come from AutodialTitles.
    return {
        Group(R::EncodeGroup, "编码", "Encode", {5, 2, 255, 190}),
        List(R::DtmfSpeed, R::EncodeGroup, "DTMF速率[数字/s]", "DTMF Speed[digit/s]", encodeList(0),
             Label(0), Field::DtmfSpeed, &D::DtmfSpeed),
        List(R::FirstDigitTime, R::EncodeGroup, "首位数码时间[Ms] ", "First Digit Time[Ms]",
             encodeList(1), Label(1), Field::FirstDigitTime, &D::FirstDigitTime),
        List(R::FirstDigitDelay, R::EncodeGroup, "首位数码延迟[Ms]", "First Digit Delay[Ms]",
             encodeList(2), Label(2), Field::FirstDigitDelay, &D::FirstDigitDelay),
        List(R::StarHashToneTime, R::EncodeGroup, "*和#音时间[Ms] ", "* and # Tone[Ms]",
             encodeList(3), Label(3), Field::StarHashToneTime, &D::StarHashToneTime),
        List(R::DCodeAssignment, R::EncodeGroup, "D键设定[S]", "D Code Assignment[S]",
             encodeList(4), Label(4), Field::DCodeAssignment, &D::DCodeAssignment),
        Check(R::DtmfSideTone, R::EncodeGroup, "DTMF侧音", "DTMF Side Tone",
              {144, RowY(5) + 2, 20, 18}, Label(5), &D::DtmfSideTone),

        Group(R::DecodeGroup, "解码", "Decode", {5, 195, 255, 210}),
        Text(R::IdCode, R::DecodeGroup, "ID码", "ID Code", decodeField(0), Label(0), &D::IdCode,
             10),
        List(R::GroupCode, R::DecodeGroup, "组呼码", "Group Code", decodeField(1), Label(1),
             Field::GroupCode, &D::GroupCode),
        List(R::AutoResetTimer, R::DecodeGroup, "自动复位定时器[S]", "Auto Reset Timer[s]",
             decodeField(2), Label(2), Field::AutoResetTimer, &D::AutoResetTimer),
        List(R::CallAlert, R::DecodeGroup, "呼叫告警", "Call Alert", decodeField(3), Label(3),
             Field::CallAlert, &D::CallAlert),
        List(R::Transpond, R::DecodeGroup, "自动应答 ", "Transpond", decodeField(4), Label(4),
             Field::Transpond, &D::Transpond),
        Check(R::ClearToTranspond, R::DecodeGroup, "清除自动应答 ", "Clear to Transpond",
              {150, RowY(5) + 2, 20, 18}, Label(5), &D::ClearToTranspond),

        Group(R::StunGroup, "遥毙", "Stun", {265, 2, 230, 105}),
        Text(R::StunCode, R::StunGroup, "遥毙码", "Stun Code", {104, 25, 113, 22}, {4, 25, 94, 22},
             &D::StunCode, 8),
        List(R::StunType, R::StunGroup, "遥毙类型", "Stun Type", {104, 60, 113, 22},
             {4, 60, 94, 22}, Field::StunType, &D::StunType),

        {R::AutodialGrid, K::Table, R::None, {nullptr, nullptr}, {265, 115, 233, 225}, {}, {}},
        {R::DefaultButton, K::Button, R::None, {"默认", "Default"}, {312, 360, 70, 27}, {}, {}},
        {R::CloseButton, K::Button, R::None, {"关闭", "Close"}, {408, 360, 70, 27}, {}, {}},
    };
}

}  // namespace

// The table is built on the first call only, so the returned reference stays valid for the rest of
// the process.
const std::vector<DtmfControl>& DtmfControls() {
    static const std::vector<DtmfControl> table = Build();
    return table;
}

// Two header texts per language, the number column and then the memory column; Chinese first,
// English second.
const PerLanguage<std::array<const char*, 2>>& AutodialTitles() {
    static const PerLanguage<std::array<const char*, 2>> titles = {
        {{"编号", "自动拨号存储器"}, {"NO.", "Autodial Memory"}}};
    return titles;
}

}  // namespace fw
