/*
 * Keeps at most one Qt Chinese translator per owner and finds it again by its object name. English
 * removes it from the application but keeps the object. Chinese loads qtbase_zh_CN once.
 */
#include "ui/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace fw {
namespace {

constexpr const char* kTranslatorName = "fwQtChinese";

}  // namespace

void UseQtTexts(QObject* owner, Language language) {
    auto* translator = owner->findChild<QTranslator*>(QLatin1String(kTranslatorName),
                                                      Qt::FindDirectChildrenOnly);
    if (language == Language::English) {
        if (translator)
            QCoreApplication::removeTranslator(translator);
        return;
    }
    if (!translator) {
        translator = new QTranslator(owner);
        translator->setObjectName(QLatin1String(kTranslatorName));
        // Simplified Chinese, whatever the system's locale; without the file Qt's English stays.
        if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return;
    }
    if (!translator->isEmpty())
        QCoreApplication::installTranslator(translator);
}

}  // namespace fw
