/*
 * Drives a transfer dialog the way a user would: it types the password, clicks start and waits for
 * the radio link's transferEnded signal.
 */
#include "support/qt/transfer_helpers.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "support/qt/ui_harness.h"
#include "ui/password_field.h"
#include "ui/program.h"
#include "ui/radio_link.h"
#include "ui/transfer_dialog.h"

namespace fw::test {

void UsePort(Program& program, const std::string& path) {
    program.session().settings.SavePortName(path);
}

bool RunTransfer(Program& program, TransferDialog& dialog, const QString& password,
                 TransferOutcome* outcome, int timeoutMs) {
    dialog.passwordField()->setFocus();
    TypeKeys(password);
    // The spy is created before the click, so a transfer that ends during the click is still
    // caught.
    QSignalSpy ended(&program.radioLink(), &RadioLink::transferEnded);
    QTest::mouseClick(dialog.startButton(), Qt::LeftButton);
    // No wait is needed if the signal already arrived during the click.
    if (ended.isEmpty() && !ended.wait(timeoutMs))
        return false;
    if (outcome)
        *outcome = ended.first().first().value<TransferOutcome>();
    return true;
}

}  // namespace fw::test
