#pragma once
// Small pictures for the preview's buttons, drawn rather than shipped as image files.

#include <QIcon>

#include "report/preview_texts.h"

namespace fw {

QIcon PreviewButtonIcon(PreviewButton button);

}  // namespace fw
