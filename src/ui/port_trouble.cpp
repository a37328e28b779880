#include "ui/port_trouble.h"

#include "doctor/serial_doctor.h"
#include "ui/session.h"

namespace fw {

QString PortOpenFailureText(const Session& session) {
    QString text = QStringLiteral("打开串口失败");
    const auto cause = doctor::ExplainPortTrouble(session.machineRoot, session.settings.PortName(),
                                                  session.language);
    if (cause)
        text += QLatin1Char('\n') + QString::fromStdString(doctor::CauseAndFix(*cause, session.language));
    return text;
}

}  // namespace fw
