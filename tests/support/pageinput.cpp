#include "pageinput.h"

#include "browserengine.h"
#include "webwait.h"

#include <QTest>
#include <QWebEngineView>

namespace PageInput {

bool click(BrowserEngine *browser, const QString &selector)
{
    auto *view = qobject_cast<QWebEngineView *>(browser->widget());
    if (!view || !view->focusProxy())
        return false;
    const QString element = QStringLiteral("document.querySelector('%1')").arg(selector);
    const QVariantList centre =
        WebWait::evaluate(view->page(),
                          QStringLiteral("(() => { const e = %1; if (!e) return null;"
                                         " const r = e.getBoundingClientRect();"
                                         " return [r.left + r.width / 2, r.top + r.height / 2];"
                                         " })()")
                              .arg(element))
            .toList();
    if (centre.size() != 2)
        return false;
    // The page draws into the view's render widget, which takes its input.
    QWidget *surface = view->focusProxy();
    const QPoint point(qRound(centre.at(0).toDouble()), qRound(centre.at(1).toDouble()));
    // A page that has only just been shown may miss the first move; the pointer moves
    // again, a pixel to and fro, until the page has it.
    int nudge = 0;
    const bool hovered = QTest::qWaitFor([&] {
        QTest::mouseMove(surface, point + QPoint(nudge, 0));
        nudge = 1 - nudge;
        return WebWait::evaluate(view->page(), element + QStringLiteral(".matches(':hover')")) ==
               QVariant(true);
    });
    if (!hovered)
        return false;
    const QPoint at = point + QPoint(1 - nudge, 0);
    QTest::mousePress(surface, Qt::LeftButton, {}, at);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
    return true;
}

} // namespace PageInput
