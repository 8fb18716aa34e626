/*
 * Keeps the programs on Simplified Chinese: prepare() makes one shared locale the default, and
 * install() loads Qt's catalogues for that same locale into the application, keeping only the
 * translators that load.
 */
#include "uilanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace UiLanguage {

namespace {

const QLocale &chinese()
{
    static const QLocale locale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    return locale;
}

} // namespace

void prepare()
{
    QLocale::setDefault(chinese());
}

void install(QCoreApplication &app, const QString &folder)
{
    const QString from =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Qt's widgets and dialogs, then the engine's menus and messages drawn by Qt.
    for (const char *catalogue : {"qtbase", "qtwebengine"}) {
        // Owned by app, so an installed translator lives as long as the application.
        auto *translator = new QTranslator(&app);
        if (translator->load(chinese(), QString::fromLatin1(catalogue), QStringLiteral("_"), from))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

} // namespace UiLanguage
