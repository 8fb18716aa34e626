#include "loopbackserver.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpSocket>
#include <QTemporaryDir>

// The key and certificate are written into a temporary directory, which is deleted when this
// function returns, so both are read back before that.
std::optional<LoopbackServer::Identity> LoopbackServer::selfSigned(const QString &subjectAltName)
{
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString certificate = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    // -nodes leaves the private key unencrypted, so QSslKey can load it without a passphrase; the
    // subjectAltName extension decides which host name or IP the certificate is valid for.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                   key, QStringLiteral("-out"), certificate, QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=quillet test"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + subjectAltName});
    // waitForFinished also returns false when the process never started, so a missing openssl
    // binary gives nullopt as well as a failed run.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0)
        return std::nullopt;
    QFile keyFile(key);
    QFile certificateFile(certificate);
    if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Identity{QSslCertificate(&certificateFile, QSsl::Pem), QSslKey(&keyFile, QSsl::Rsa)};
}

// Listens at once, so url() gives a usable address straight after construction.
LoopbackServer::LoopbackServer(QObject *parent)
    : QObject(parent)
    , m_server(std::make_unique<QTcpServer>())
{
    listen();
}

LoopbackServer::LoopbackServer(const Identity &identity, QObject *parent)
    : QObject(parent)
{
    // Starts from the default TLS configuration and replaces only the local certificate and
    // private key.
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(identity.certificate);
    tls.setPrivateKey(identity.key);
    server->setSslConfiguration(tls);
    m_server = std::move(server);
    listen();
}

LoopbackServer::~LoopbackServer() = default;

// Binds to any free port on the loopback address; if binding fails, qFatal ends the whole test run
// instead of letting tests fail on a dead server.
void LoopbackServer::listen()
{
    // Told once a connection is ready for requests: over TLS, after the handshake.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this,
            &LoopbackServer::onConnection);
    if (!m_server->listen(QHostAddress::LocalHost))
        qFatal("loopback server: %s", qPrintable(m_server->errorString()));
}

// Inserting again for the same path replaces the earlier resource; `path` is compared with
// pathOf(request target), so it must not carry a query.
void LoopbackServer::serve(const QString &path, const QByteArray &body,
                           const QByteArray &contentType, const QList<QByteArray> &headers)
{
    m_resources.insert(path, {body, contentType, headers});
}

// `title` and `body` go into the markup unescaped, and the page is served with serve()'s default
// HTML content type.
void LoopbackServer::servePage(const QString &path, const QString &title, const QString &body)
{
    const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                        "<title>%1</title></head><body>%2</body></html>")
                             .arg(title, body);
    serve(path, html.toUtf8());
}

QUrl LoopbackServer::url(const QString &pathAndQuery) const
{
    // The scheme follows the server type: only a QSslServer gives https.
    const bool tls = qobject_cast<QSslServer *>(m_server.get()) != nullptr;
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(QLatin1String(tls ? "https" : "http"))
                    .arg(m_server->serverPort())
                    .arg(pathAndQuery));
}

void LoopbackServer::serveNoContent(const QString &path)
{
    m_empty.insert(path);
}

void LoopbackServer::stall(const QString &path)
{
    m_stalled.insert(path);
}

void LoopbackServer::hold(const QString &path, qsizetype sent)
{
    m_holds.insert(path, sent);
}

// The hold is dropped first, so later requests get the whole body. Each waiting socket is then
// sent its remaining bytes and closed; a QPointer that became null means the client had already
// gone.
void LoopbackServer::release(const QString &path)
{
    m_holds.remove(path);
    for (const Held &held : m_held.values(path)) {
        if (held.socket) {
            held.socket->write(held.rest);
            held.socket->disconnectFromHost();
        }
    }
    m_held.remove(path);
}

// abort() drops the connection without sending the rest, so the client gets fewer body bytes than
// the Content-Length it was promised.
void LoopbackServer::cut(const QString &path)
{
    m_holds.remove(path);
    for (const Held &held : m_held.values(path)) {
        if (held.socket)
            held.socket->abort();
    }
    m_held.remove(path);
}

void LoopbackServer::onConnection()
{
    // Drains every pending connection, because a single signal may stand for several; each socket
    // deletes itself once disconnected.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // peek() leaves a partial head in the buffer until a later readyRead completes it;
            // only a head ending in a blank line is consumed.
            const QByteArray head = socket->peek(socket->bytesAvailable());
            if (!head.contains("\r\n\r\n"))
                return;
            // Everything buffered is discarded, including any bytes after the head such as a
            // request body.
            socket->readAll();
            // A request line such as "GET /a?b=1 HTTP/1.1" splits into method, target and version;
            // value() gives an empty array when a part is missing.
            const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
            if (requestLine.value(0) == "CONNECT")
                tunnel(socket, requestLine.value(1));
            else
                answer(socket, head.left(head.indexOf("\r\n\r\n")));
        });
    }
}

// The stored head has no final blank line. Splitting on '\n' leaves a trailing '\r', which
// trimmed() removes, and the request line is skipped. For example, "Accept: text/html\r" gives
// "text/html" for name "accept".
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
    // Repeats onConnection's split to find the target, which may be a plain path or the whole
    // address of a proxy-form request.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString pathAndQuery = QString::fromUtf8(requestLine.value(1));
    // The request is recorded before any answer is chosen, so stalled requests are still counted,
    // and a later request for the same target replaces the stored head.
    m_requests.append(pathAndQuery);
    m_heads.insert(pathAndQuery, head);
    Q_EMIT requested(pathAndQuery);
    // The checks run in order: stalled, then no-content, then served or 404. A path registered in
    // more than one table gets the first matching behaviour.
    if (m_stalled.contains(pathOf(pathAndQuery)))
        return;
    if (m_empty.contains(pathOf(pathAndQuery))) {
        socket->write("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }

    const auto found = m_resources.constFind(pathOf(pathAndQuery));
    const bool known = found != m_resources.constEnd();
    // Unknown paths get a small 404 page, and holds never apply to it.
    const Resource resource =
        known ? *found : Resource{"<html><head><title>404</title></head></html>", "text/html", {}};
    QByteArray response = known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
    response += "Content-Type: " + resource.contentType + "\r\n";
    // Content-Length always states the full body size, even when part of the body is held back, so
    // the client keeps waiting for the rest.
    response += "Content-Length: " + QByteArray::number(resource.body.size()) + "\r\n";
    for (const QByteArray &header : resource.headers)
        response += header + "\r\n";
    response += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    const auto held = m_holds.constFind(pathOf(pathAndQuery));
    // For example, hold("/f", 10) with a 25-byte body sends the head and 10 bytes now and keeps
    // the last 15 bytes, with the socket, until release() or cut().
    if (known && held != m_holds.constEnd()) {
        socket->write(response + resource.body.left(*held));
        m_held.insert(pathOf(pathAndQuery), {socket, resource.body.mid(*held)});
        return;
    }
    response += resource.body;
    socket->write(response);
    socket->disconnectFromHost();
}

// The authority, such as "example.invalid:443", is what gets recorded.
void LoopbackServer::tunnel(QTcpSocket *socket, const QByteArray &authority)
{
    const QString asked = QString::fromUtf8(authority);
    m_requests.append(asked);
    Q_EMIT requested(asked);
    // Detaches the readyRead handler connected to this object, so the tunnelled bytes are no
    // longer read as HTTP requests.
    socket->disconnect(this);
    // Parented to the client socket, so it is deleted along with it.
    auto *upstream = new QTcpSocket(socket);
    const auto pipe = [](QTcpSocket *from, QTcpSocket *to) {
        connect(from, &QTcpSocket::readyRead, to, [from, to] { to->write(from->readAll()); });
        connect(from, &QTcpSocket::disconnected, to, &QTcpSocket::disconnectFromHost);
    };
    // Disconnecting upstream from socket removes both this handler and the error handler below,
    // because both were connected with socket as receiver; after that, the two sockets only copy
    // bytes and forward disconnects to each other.
    connect(upstream, &QTcpSocket::connected, socket, [socket, upstream, pipe] {
        // A failure from now on ends the tunnel, and is no answer to the request.
        upstream->disconnect(socket);
        socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
        pipe(socket, upstream);
        pipe(upstream, socket);
    });
    // Only an error before the connection is made reaches this handler, and it is answered as a
    // failed CONNECT.
    connect(upstream, &QTcpSocket::errorOccurred, socket, [socket] {
        socket->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
        socket->disconnectFromHost();
    });
    // The host is ignored, and the port is whatever follows the last ':'. "h:8443" gives 8443, and
    // text that is not a number gives 0.
    upstream->connectToHost(QHostAddress::LocalHost,
                            authority.mid(authority.lastIndexOf(':') + 1).toUShort());
}

QString LoopbackServer::pathOf(const QString &target)
{
    const QString withoutQuery = target.section(QLatin1Char('?'), 0, 0);
    if (withoutQuery.startsWith(QLatin1Char('/')))
        return withoutQuery;
    const QString path = QUrl(withoutQuery).path();
    return path.isEmpty() ? QStringLiteral("/") : path;
}
