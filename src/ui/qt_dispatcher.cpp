#include "ui/qt_dispatcher.h"

#include <QMetaObject>

namespace fw {

QtDispatcher::QtDispatcher() = default;
QtDispatcher::~QtDispatcher() = default;

void QtDispatcher::Post(std::function<void()> task) {
    // Queued calls on one receiver are delivered in the order posted; destroying the receiver
    // discards the ones still pending.
    QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
}

}  // namespace fw
