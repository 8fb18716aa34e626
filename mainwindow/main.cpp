#include "form1.h"
#include "launchaddresses.h"
#include "uilanguage.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webengineenvironment.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    WebEngineEnvironment::prepare();
    UiLanguage::prepare();
    QApplication app(argc, argv);
    UiLanguage::install(app);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setApplicationVersion(QStringLiteral("1.3.0.2"));

    // Closing the main window unloads it, pages and all; an about box or image viewer
    // still open keeps the program running until it is closed too.
    auto *window = new Form1(std::make_unique<WebEngineBrowserFactory>());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // Links and files the desktop opens with the program, each in a tab of its own.
    const QStringList addresses =
        LaunchAddresses::from(QApplication::arguments().mid(1), QDir::currentPath());
    for (const QString &address : addresses)
        window->WBControl1()->NewWindow(address, false);
    return QApplication::exec();
}
