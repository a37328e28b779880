#pragma once
// What keeps the radio's memory safe in the window program, beside the specified menus: every
// read and write keeps its image in the archive; Program > Verify Radio reads the radio and
// lists how it differs from the plan without changing the plan; File > Restore Backup opens a
// kept image as the plan, as a read would have. Lives as a child of the Program.

#include <QObject>

#include "image/codec.h"
#include "link/transfer_host.h"
#include "model/channel_plan.h"
#include "store/image_archive.h"

class QAction;

namespace fw {

class Program;

class RadioSafety : public QObject {
    Q_OBJECT
  public:
    explicit RadioSafety(Program& program);

    QAction* verifyAction() const { return verify_; }
    QAction* restoreAction() const { return restore_; }

    // Opens the read dialog; its next read is compared with the plan instead of replacing it.
    void verifyRadio();
    // Lists the archive and opens the chosen image as the plan.
    void restoreBackup();
    // Opens a kept image as the plan, as a read of that memory would; false after saying why not.
    bool openImage(const std::string& path);
    // The menu items' captions in the interface language.
    void applyLanguage();

  private:
    void transferEnded(TransferOutcome outcome);
    void keep(const MemoryImage& image, ImageKind kind);
    void showDifferences(const MemoryImage& radio);
    void tell(const QString& text, bool error);

    Program& program_;
    QAction* verify_;
    QAction* restore_;
    bool verifyArmed_ = false;  // the read dialog was opened by Verify Radio
    bool verifying_ = false;    // the running read is a Verify
    ChannelPlan planBeforeVerify_;
};

}  // namespace fw
