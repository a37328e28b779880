#pragma once
// The DTMF dialog as data: every group, field, label and button with its captions in both
// languages, its place and size, and the plan field it shows.

#include <QRect>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/channel_plan.h"
#include "model/vocabulary.h"
#include "ui/text/features_layout.h"

namespace fw {

enum class DtmfRole {
    None,
    EncodeGroup,
    DecodeGroup,
    StunGroup,
    DtmfSpeed,
    FirstDigitTime,
    FirstDigitDelay,
    StarHashToneTime,
    DCodeAssignment,
    DtmfSideTone,
    IdCode,
    GroupCode,
    AutoResetTimer,
    CallAlert,
    Transpond,
    ClearToTranspond,
    StunCode,
    StunType,
    AutodialGrid,
    DefaultButton,
    CloseButton,
};

struct DtmfControl {
    DtmfRole role;
    ControlKind kind;
    DtmfRole group;
    PerLanguage<const char*> caption;  // own text or label text, index LanguageIndex
    QRect rect;
    QRect labelRect;  // empty: no label
    std::optional<Field> items;
    std::string DtmfSettings::*text = nullptr;
    bool DtmfSettings::*flag = nullptr;
    int maxLength = 0;
};

// In tab order (the autodial table and the buttons included).
const std::vector<DtmfControl>& DtmfControls();

constexpr QSize kDtmfClientSize(503, 409);
// Header texts of the autodial table, index LanguageIndex.
const PerLanguage<std::array<const char*, 2>>& AutodialTitles();

}  // namespace fw
