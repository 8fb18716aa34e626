#include "certificatewarnings.h"

#include "builtinpages.h"

#include <utility>

namespace {

// The warning page's name for a problem.
QLatin1String problemKey(QWebEngineCertificateError::Type type)
{
    using Type = QWebEngineCertificateError::Type;
    switch (type) {
    case Type::CertificateCommonNameInvalid:
    case Type::CertificateNonUniqueName:
    case Type::CertificateNameConstraintViolation:
        return QLatin1String("name");
    case Type::CertificateDateInvalid:
    case Type::CertificateValidityTooLong:
        return QLatin1String("date");
    case Type::CertificateAuthorityInvalid:
    case Type::CertificateKnownInterceptionBlocked:
    case Type::CertificateSymantecLegacy:
        return QLatin1String("authority");
    case Type::CertificateRevoked:
        return QLatin1String("revoked");
    case Type::CertificateWeakSignatureAlgorithm:
    case Type::CertificateWeakKey:
    case Type::SslObsoleteVersion:
        return QLatin1String("weak");
    default:
        break;
    }
    return QLatin1String("invalid");
}

bool sameAddress(const QUrl &a, const QUrl &b)
{
    return a.matches(b, QUrl::StripTrailingSlash | QUrl::RemoveFragment);
}

} // namespace

CertificateWarnings::CertificateWarnings(std::shared_ptr<PassedHosts> passed, QObject *parent)
    : QObject(parent)
    , m_passed(std::move(passed))
{}

void CertificateWarnings::handle(QWebEngineCertificateError error)
{
    const QUrl url = error.url();
    if (error.isOverridable() && m_passed->passes(url)) {
        error.acceptCertificate();
        return;
    }
    if (!sameAddress(url, m_requested)) {
        error.rejectCertificate();
        return;
    }
    // Held until the warning replaces the page's navigation: refused at once, the engine
    // would first put an error page of its own into the tab's history.
    refuse();
    error.defer();
    m_holding = error;
    m_warned = Held{url, error.isOverridable()};
    Q_EMIT warn(
        BuiltInPages::certificateWarning(url, problemKey(error.type()), error.isOverridable()));
}

void CertificateWarnings::refuse()
{
    if (m_holding)
        std::exchange(m_holding, std::nullopt)->rejectCertificate();
}

QUrl CertificateWarnings::goOn(const QUrl &warningPage)
{
    const QUrl address = BuiltInPages::warnedAddress(warningPage);
    if (!m_warned || !sameAddress(address, m_warned->address)) {
        // A warning from the history, of a page no longer held: it is asked for afresh.
        return address.scheme() == QLatin1String("https") ? address : QUrl();
    }
    if (!m_warned->passable)
        return {};
    m_passed->pass(address);
    return std::exchange(m_warned, std::nullopt)->address;
}
