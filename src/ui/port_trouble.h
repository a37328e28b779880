#pragma once
// Why the port would not open, for the window's message box: the fixed first line, then the
// serial doctor's likeliest cause and its fix in the interface language, when it finds one.

#include <QString>

namespace fw {

struct Session;

QString PortOpenFailureText(const Session& session);

}  // namespace fw
