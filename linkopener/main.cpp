/*
 * Runs the Lumbra program: it prepares the web engine and interface language before the
 * QApplication exists, installs the language on it, then shows Form1 backed by web-engine
 * browsers.
 */
#include "form1.h"
#include "uilanguage.h"
#include "webenginebrowser.h"
#include "webengineenvironment.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    WebEngineEnvironment::prepare();
    UiLanguage::prepare();
    QApplication app(argc, argv);
    UiLanguage::install(app);
    QApplication::setApplicationName(QStringLiteral("Lumbra"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));

    Form1 window(std::make_unique<WebEngineBrowserFactory>());
    window.show();
    return QApplication::exec();
}
