#include "hostilepages.h"

#include "loopbackserver.h"

namespace HostilePages {

namespace {

// The body of a page that has been parsed: the request for the picture says so.
const QString Ready = QStringLiteral("<p>页面已载入</p><img src=\"/ready.png\">");

// A thousand windows, the attempts reported every fifty, at once: a request the loop
// waits for, since any other would only go out once the loop is over.
const QString Flood = QStringLiteral("function report(n) {"
                                     "  const request = new XMLHttpRequest();"
                                     "  request.open('GET', '/calls?n=' + n, false);"
                                     "  request.send();"
                                     "}"
                                     "function flood() {"
                                     "  for (let i = 1; i <= 1000; ++i) {"
                                     "    window.open('/popup.htm?n=' + i);"
                                     "    if (i % 50 === 0) report(i);"
                                     "  }"
                                     "}");

QString script(const QString &code)
{
    return QStringLiteral("<script>%1</script>").arg(code);
}

} // namespace

QList<Page> all()
{
    return {
        {QStringLiteral("window.open flood on load"), QStringLiteral("/flood.htm"), Trigger::None},
        {QStringLiteral("window.open flood from one click"), QStringLiteral("/clickflood.htm"),
         Trigger::Click},
        {QStringLiteral("alert loop"), QStringLiteral("/alerts.htm"), Trigger::None},
        {QStringLiteral("beforeunload, tab closed"), QStringLiteral("/unload.htm"),
         Trigger::CloseTab},
        {QStringLiteral("renderer killed"), QStringLiteral("/victim.htm"), Trigger::KillRenderer},
        {QStringLiteral("title storm"), QStringLiteral("/titles.htm"), Trigger::None},
        {QStringLiteral("right-to-left override in the title"), QStringLiteral("/rtl.htm"),
         Trigger::None},
    };
}

void serve(LoopbackServer &server)
{
    server.servePage(QStringLiteral("/flood.htm"), QStringLiteral("弹窗"),
                     Ready + script(Flood + QStringLiteral("flood();")));
    server.servePage(QStringLiteral("/clickflood.htm"), QStringLiteral("点击弹窗"),
                     QStringLiteral("<div style=\"height:100vh\" onclick=\"flood()\">") + Ready +
                         QStringLiteral("</div>") + script(Flood));
    // Twenty alerts, one after the other as each is dismissed.
    server.servePage(QStringLiteral("/alerts.htm"), QStringLiteral("提示"),
                     Ready + script(QStringLiteral("for (let i = 1; i <= 20; ++i)"
                                                   "  alert('第 ' + i + ' 个提示');")));
    server.servePage(QStringLiteral("/unload.htm"), QStringLiteral("未保存"),
                     Ready + script(QStringLiteral("addEventListener('beforeunload', event => {"
                                                   "  event.preventDefault();"
                                                   "  event.returnValue = '';"
                                                   "});")));
    // Its colour fills the page area, so a tab that no longer shows it is seen at once.
    server.servePage(QStringLiteral("/victim.htm"), QStringLiteral("受害者"),
                     QStringLiteral("<style>html, body { height: 100%; margin: 0; background: "
                                    "%1 }</style>")
                             .arg(VictimColour.name()) +
                         Ready);
    // One new title a millisecond for five seconds, set in bursts every 10 ms.
    server.servePage(
        QStringLiteral("/titles.htm"), QStringLiteral("标题 0"),
        Ready + script(QStringLiteral("const start = performance.now();"
                                      "let n = 0;"
                                      "const timer = setInterval(() => {"
                                      "  const due = Math.min(5000, performance.now() - start);"
                                      "  while (n < due) document.title = '标题 ' + (++n);"
                                      "  if (n >= 5000) clearInterval(timer);"
                                      "}, 10);")));
    // Shown as "evil.exe" once the override has turned the letters after it round.
    server.servePage(QStringLiteral("/rtl.htm"), QStringLiteral("报告&#x202E;exe.live"), Ready);
    server.servePage(QStringLiteral("/popup.htm"), QStringLiteral("弹出窗口"),
                     QStringLiteral("<p>弹出窗口</p>"));
    server.servePage(QStringLiteral("/typed.htm"), QStringLiteral("输入的地址"),
                     QStringLiteral("<p>用户输入的地址</p><img src=\"/typed.png\">"));
}

} // namespace HostilePages
