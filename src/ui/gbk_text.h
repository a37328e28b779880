#pragma once
// Plan texts are GBK bytes; widgets show Unicode. These two helpers are the only way the window
// code crosses between them.

#include <QString>
#include <string>

#include "model/gbk.h"

namespace fw {

inline QString ToDisplay(const std::string& gbk) {
    return QString::fromStdString(GbkToUtf8Lossy(gbk));
}

inline std::string FromDisplay(const QString& text) {
    return Utf8ToGbkLossy(text.toStdString());
}

// Writes `shown` back into `stored` only when the user changed what was shown, so that bytes
// which are no valid GBK (and show as U+FFFD) survive an edit that changed nothing.
inline bool StoreIfChanged(std::string& stored, const QString& shown) {
    if (shown == ToDisplay(stored))
        return false;
    stored = FromDisplay(shown);
    return true;
}

}  // namespace fw
