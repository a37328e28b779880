#pragma once
// The report's fonts: Arial where it is installed, else its metric twin Liberation Sans, and
// Chinese glyphs from Noto Sans CJK SC. The CJK family is named explicitly: left to itself,
// fontconfig may pick the Japanese glyph forms for Han characters.

#include <QFont>

namespace fw {

// A font `points` units tall for a painter whose units are typographic points.
QFont ReportFont(int points);

}  // namespace fw
