#pragma once
// Toolbar images, drawn in code so they stay sharp at any scale and need no image plugin.

#include <QIcon>

#include "ui/text/main_window_text.h"

namespace fw {

QIcon ToolbarIcon(Command command);

}  // namespace fw
