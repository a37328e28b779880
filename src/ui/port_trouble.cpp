#include "ui/port_trouble.h"

#include "doctor/serial_doctor.h"
#include "ui/session.h"
#include "ui/text/dialog_text.h"

namespace fw {

QString PortOpenFailureText(const Session& session) {
    QString text = QString::fromUtf8(text::kPortOpenFailed);
    const auto cause = doctor::ExplainPortTrouble(session.machineRoot, session.settings.PortName(),
                                                  session.language);
    if (!cause)
        return text;
    // A sentence of its own in the box, where the doctor's line follows "ok" or "PROBLEM".
    QString why = QString::fromStdString(doctor::CauseAndFix(*cause, session.language));
    why[0] = why[0].toUpper();
    return text + QLatin1Char('\n') + why;
}

}  // namespace fw
