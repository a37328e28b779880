#pragma once
// The optional features dialog of each language, as data: every group, field, label and button
// with its caption, its place and size, and the plan field it shows.

#include <QRect>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/channel_plan.h"
#include "model/vocabulary.h"

namespace fw {

enum class ControlKind { Group, List, Check, Text, Button, Table };

enum class FeatureRole {
    None,
    BasicGroup,
    VoxGroup,
    PttIdGroup,
    KeyGroup,
    MessageGroup,
    TimeOutTimer,
    TotPreAlert,
    SquelchLevel,
    MicSensitivity,
    VoiceAnnunciation,
    ScramblerActivation,
    ScramblerBackup,
    BatterySave,
    Beep,
    VoxFunction,
    VoxGainLevel,
    VoxDelayTime,
    VoxCancelOperation,
    VoxProceedTone,
    VoxInhibitOnReceive,
    PttIdType,
    PttIdTiming,
    BeginOfTxCode,
    EndOfTxCode,
    Pf1Key,
    Pf2Key,
    EmbeddedMessage1,
    EmbeddedMessage2,
    DefaultButton,
    CloseButton,
};

// Per language: index LanguageIndex (0 Chinese, 1 English).
template <typename T>
using PerLanguage = std::array<T, 2>;

struct FeatureControl {
    FeatureRole role;
    ControlKind kind;
    FeatureRole group;                              // None: on the dialog itself
    PerLanguage<const char*> caption;               // the control's own text, or its label's
    PerLanguage<QRect> rect;                        // in the group (or dialog)
    PerLanguage<QRect> labelRect;                   // empty: no separate label
    std::optional<Field> items;                     // lists: their vocabulary
    std::string OptionalFeatures::*text = nullptr;  // lists and text fields
    bool OptionalFeatures::*flag = nullptr;         // check boxes
    int maxLength = 0;                              // text fields
};

// In tab order.
const std::vector<FeatureControl>& FeatureControls();

struct DialogFrame {
    PerLanguage<const char*> title;
    PerLanguage<QSize> clientSize;
};
const DialogFrame& FeaturesFrame();

}  // namespace fw
