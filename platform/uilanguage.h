#pragma once

#include <QString>

class QCoreApplication;

// The programs speak Simplified Chinese whatever the user's locale: their own controls,
// the dialogs Qt draws for them (file, print, message boxes), the engine's own pages,
// menus and messages, and the language pages are asked for.
namespace UiLanguage {

// What pages are asked for, most wanted first.
inline constexpr char AcceptLanguage[] = "zh-CN,zh;q=0.9";

// Makes Chinese the default locale. Call before the application object is created: the
// engine takes its own language from the default locale when it starts.
void prepare();

// Loads Qt's Chinese translations from `folder` (Qt's own translations folder when
// empty) into `app`. A missing or unreadable file leaves that part in English; it is
// never an error.
void install(QCoreApplication &app, const QString &folder = {});

} // namespace UiLanguage
