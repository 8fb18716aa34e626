#include "loopbackserver.h"

#include <QTcpSocket>

LoopbackServer::LoopbackServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackServer::onConnection);
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("loopback server: %s", qPrintable(m_server.errorString()));
}

void LoopbackServer::serve(const QString &path, const QByteArray &body,
                           const QByteArray &contentType)
{
    m_resources.insert(path, {body, contentType});
}

void LoopbackServer::servePage(const QString &path, const QString &title, const QString &body)
{
    const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                        "<title>%1</title></head><body>%2</body></html>")
                             .arg(title, body);
    serve(path, html.toUtf8());
}

QUrl LoopbackServer::url(const QString &pathAndQuery) const
{
    return QUrl(
        QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(pathAndQuery));
}

void LoopbackServer::stall(const QString &path)
{
    m_stalled.insert(path);
}

void LoopbackServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            const QByteArray head = socket->peek(socket->bytesAvailable());
            if (!head.contains("\r\n\r\n"))
                return;
            socket->readAll();
            answer(socket, head.left(head.indexOf("\r\n\r\n")));
        });
    }
}

QByteArray LoopbackServer::requestHeader(const QString &pathAndQuery, const QByteArray &name) const
{
    const QList<QByteArray> lines = m_heads.value(pathAndQuery).split('\n');
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

void LoopbackServer::answer(QTcpSocket *socket, const QByteArray &head)
{
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString pathAndQuery = QString::fromUtf8(requestLine.value(1));
    m_requests.append(pathAndQuery);
    m_heads.insert(pathAndQuery, head);
    Q_EMIT requested(pathAndQuery);
    if (m_stalled.contains(pathOf(pathAndQuery)))
        return;

    const auto found = m_resources.constFind(pathOf(pathAndQuery));
    const bool known = found != m_resources.constEnd();
    const Resource resource =
        known ? *found : Resource{"<html><head><title>404</title></head></html>", "text/html"};
    QByteArray response = known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
    response += "Content-Type: " + resource.contentType + "\r\n";
    response += "Content-Length: " + QByteArray::number(resource.body.size()) + "\r\n";
    response += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    response += resource.body;
    socket->write(response);
    socket->disconnectFromHost();
}

QString LoopbackServer::pathOf(const QString &target)
{
    const QString withoutQuery = target.section(QLatin1Char('?'), 0, 0);
    if (withoutQuery.startsWith(QLatin1Char('/')))
        return withoutQuery;
    const QString path = QUrl(withoutQuery).path();
    return path.isEmpty() ? QStringLiteral("/") : path;
}
