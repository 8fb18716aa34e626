#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWebEngineCertificateError>

#include <memory>
#include <optional>

// The hosts whose certificate problems the user chose to pass, shared by all tabs of a
// program until it exits.
class PassedHosts
{
public:
    void pass(const QUrl &url) { m_hosts.insert(url.host().toLower()); }
    bool passes(const QUrl &url) const { return m_hosts.contains(url.host().toLower()); }

private:
    QSet<QString> m_hosts;
};

// What one tab does about addresses whose certificate the engine does not trust. A part
// of a page (a picture, a script, a frame) is refused without asking. The page itself is
// held back, and the tab shows the built-in warning in its place; from there the user
// goes back, or, where the engine allows it, goes on, which passes the page's host for
// every tab from then on: its pages and their parts alike.
class CertificateWarnings final : public QObject
{
    Q_OBJECT

public:
    CertificateWarnings(std::shared_ptr<PassedHosts> passed, QObject *parent);

    // The tab is about to load `url` as its page (a redirect included).
    void pageRequested(const QUrl &url) { m_requested = url; }
    // Answers `error` at once, or holds it and raises warn.
    void handle(QWebEngineCertificateError error);
    // The user chose to go on from the warning page at `warningPage`: the address to
    // load again, its host now passed when the warning is the tab's latest. Empty when
    // the engine lets nobody pass.
    QUrl goOn(const QUrl &warningPage);

Q_SIGNALS:
    // The tab is to show `warningPage` in place of the page, and then call refuse().
    void warn(const QUrl &warningPage);

public Q_SLOTS:
    // Refuses the page held back, once its warning is on its way.
    void refuse();

private:
    struct Held
    {
        QUrl address;
        bool passable;
    };

    std::shared_ptr<PassedHosts> m_passed;
    QUrl m_requested;
    std::optional<QWebEngineCertificateError> m_holding;
    // The page the last warning stands for.
    std::optional<Held> m_warned;
};
