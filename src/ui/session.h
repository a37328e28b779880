#pragma once
// The process state the windows share: the plan being edited, the interface language, the
// settings store, the message seam and the file names the open and save dialogs offer next.
// One Session is owned by the Program; windows get it by reference.

#include <QString>

#include "model/channel_plan.h"
#include "model/language.h"
#include "store/settings_store.h"
#include "ui/message_boxes.h"

namespace fw {

// The file name each standard file dialog offers the next time it opens.
struct RememberedFileNames {
    QString open;
    QString save;
};

struct Session {
    ChannelPlan plan = StartupPlan();
    Language language = Language::Chinese;  // DisplayLanguage
    SettingsStore settings;
    MessageBoxes messages;
    RememberedFileNames fileNames;
    QString applicationTitle;
    // Where the machine's /sys, /dev, /proc, /etc and /run are read from; tests use a fake tree.
    std::string machineRoot = "/";

    explicit Session(std::string settingsPath = {}) : settings(std::move(settingsPath)) {}
};

}  // namespace fw
