#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

#include <memory>
#include <optional>

// A small HTTP server on 127.0.0.1 for tests: it serves fixed pages by path and
// remembers every path asked for, query included. Unknown paths get a 404 page.
// Given a certificate, it speaks HTTPS instead.
//
// It also answers as an HTTP proxy, so that a program can be pointed at it for all of
// its traffic: a request in proxy form (GET http://host/path) is served by its path
// whatever the host, and remembered as the whole address asked for. A tunnel asked for
// with CONNECT leads to that port on 127.0.0.1, whatever the host (an HTTPS server of
// the test's), and to nowhere else.
class QTcpSocket;

class LoopbackServer final : public QObject
{
    Q_OBJECT

public:
    struct Identity
    {
        QSslCertificate certificate;
        QSslKey key;
    };
    // A throw-away self-signed certificate naming `subjectAltName` ("IP:127.0.0.1",
    // "DNS:example.invalid"), made by openssl; nothing when openssl cannot make one.
    static std::optional<Identity> selfSigned(const QString &subjectAltName);

    explicit LoopbackServer(QObject *parent = nullptr);
    // Serves over TLS as `identity`.
    explicit LoopbackServer(const Identity &identity, QObject *parent = nullptr);
    ~LoopbackServer() override;

    // `headers` are further header lines, each without its line end
    // ("Content-Disposition: attachment").
    void serve(const QString &path, const QByteArray &body,
               const QByteArray &contentType = "text/html; charset=utf-8",
               const QList<QByteArray> &headers = {});
    // A page titled `title` whose body is `body` (both already HTML).
    void servePage(const QString &path, const QString &title, const QString &body = {});

    // Requests for `path` are answered "204 No Content": the page asking stays.
    void serveNoContent(const QString &path);

    // Requests for `path` are taken and never answered: a page that asks for it stays
    // loading.
    void stall(const QString &path);
    // Answers for `path` send their head and the first `sent` bytes of the body, then
    // hold the rest back until release() (the rest follows) or cut() (the connection is
    // closed short of it).
    void hold(const QString &path, qsizetype sent);
    void release(const QString &path);
    void cut(const QString &path);

    QUrl url(const QString &pathAndQuery) const;
    const QStringList &requests() const { return m_requests; }
    // The value of header `name` in the latest request for `pathAndQuery`; empty when
    // there was none.
    QByteArray requestHeader(const QString &pathAndQuery, const QByteArray &name) const;

Q_SIGNALS:
    void requested(const QString &pathAndQuery);

private:
    struct Resource
    {
        QByteArray body;
        QByteArray contentType;
        QList<QByteArray> headers;
    };
    struct Held
    {
        QPointer<QTcpSocket> socket;
        QByteArray rest;
    };

    void onConnection();
    void answer(QTcpSocket *socket, const QByteArray &head);
    void tunnel(QTcpSocket *socket, const QByteArray &authority);
    static QString pathOf(const QString &target);

    void listen();

    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, Resource> m_resources;
    QSet<QString> m_stalled;
    QHash<QString, qsizetype> m_holds;
    QMultiHash<QString, Held> m_held;
    QSet<QString> m_empty;
    QStringList m_requests;
    QHash<QString, QByteArray> m_heads;
};
