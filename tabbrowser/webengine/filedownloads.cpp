#include "filedownloads.h"

#include "downloadname.h"
#include "savelocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

using Request = QWebEngineDownloadRequest;

// Why a download failed, in the user's words.
QString failureReason(Request::DownloadInterruptReason reason)
{
    switch (reason) {
    case Request::FileAccessDenied:
        return QStringLiteral("没有写入该文件夹的权限");
    case Request::FileNoSpace:
        return QStringLiteral("磁盘空间不足");
    case Request::FileNameTooLong:
        return QStringLiteral("文件名太长");
    case Request::FileTooLarge:
        return QStringLiteral("文件太大，无法保存在该磁盘上");
    case Request::NetworkFailed:
    case Request::NetworkTimeout:
    case Request::NetworkDisconnected:
    case Request::NetworkServerDown:
    case Request::NetworkInvalidRequest:
        return QStringLiteral("网络连接中断");
    case Request::ServerFailed:
    case Request::ServerBadContent:
    case Request::ServerUnauthorized:
    case Request::ServerCertProblem:
    case Request::ServerForbidden:
    case Request::ServerUnreachable:
        return QStringLiteral("服务器没有提供该文件");
    default:
        break;
    }
    return QStringLiteral("无法写入文件");
}

// `path` with " (n)" before its extension, for the first n that names no file.
QString freePath(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.completeSuffix();
    const QString base = suffix.isEmpty() ? info.fileName() : info.baseName();
    for (int n = 1;; ++n) {
        QString name = QStringLiteral("%1 (%2)").arg(base).arg(n);
        if (!suffix.isEmpty())
            name += QLatin1Char('.') + suffix;
        const QString candidate = info.dir().filePath(name);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// Why a file cannot be written in `folder`, if it cannot.
std::optional<QString> unwritable(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return QStringLiteral("找不到文件夹“%1”").arg(QDir::toNativeSeparators(folder));
    if (!info.isWritable())
        return QStringLiteral("没有写入该文件夹的权限");
    return std::nullopt;
}

// Whether `path` names a file, or starts the name of one with a dot: the engine may write
// under a name of its own made from it.
bool isTaken(const QString &path)
{
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QLatin1Char('.');
    const QStringList names = info.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    return info.exists() || std::any_of(names.begin(), names.end(), [&prefix](const QString &name) {
               return name.startsWith(prefix);
           });
}

// Removes what a download left under its temporary name, the engine's own included.
void removeLeftovers(const QString &partialPath)
{
    const QFileInfo info(partialPath);
    const QString prefix = info.fileName() + QLatin1Char('.');
    QDir dir = info.dir();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (name == info.fileName() || name.startsWith(prefix))
            dir.remove(name);
    }
}

} // namespace

struct FileDownloads::Download
{
    QPointer<Request> request;
    // Raises the download's events; the tab may have gone meanwhile.
    QPointer<BrowserEngine> browser;
    QString path;
    QString partialPath;
    quint32 id = 0;
    bool replaces = false;
    // Cancelled here; the engine also cancels a download it cannot start.
    bool cancelled = false;
    qint32 percent = -2;
};

FileDownloads::FileDownloads(QWebEngineProfile *profile, BrowserOf browserOf, QObject *parent)
    : QObject(parent)
    , m_browserOf(std::move(browserOf))
{
    connect(profile, &QWebEngineProfile::downloadRequested, this, &FileDownloads::onRequested);
}

FileDownloads::~FileDownloads()
{
    for (const std::unique_ptr<Download> &download : m_running) {
        if (download->request) {
            download->request->disconnect(this);
            download->request->cancel();
        }
        removeLeftovers(download->partialPath);
    }
}

void FileDownloads::cancelAll()
{
    // Each reports its end as the engine confirms it.
    for (const std::unique_ptr<Download> &download : m_running) {
        download->cancelled = true;
        if (download->request)
            download->request->cancel();
    }
}

void FileDownloads::onRequested(QWebEngineDownloadRequest *request)
{
    // A page saved by the browser's save command is that command's business, and a
    // download that has ended stays ended.
    if (request->isSavePageDownload() || m_ended.contains(request->id()))
        return;
    // The engine asks again for a download under way that failed on the network, to
    // resume it. It has failed: its end is told and its file removed, and left
    // unaccepted it goes no further.
    const auto resumed = std::find_if(m_running.begin(), m_running.end(),
                                      [request](const std::unique_ptr<Download> &download) {
                                          return download->id == request->id();
                                      });
    if (resumed != m_running.end()) {
        end(resumed->get(), BrowserEngine::DownloadEnd::Failed,
            failureReason(Request::NetworkFailed));
        return;
    }
    // The tab may go while the user answers.
    const QPointer<BrowserEngine> browser = m_browserOf(request->page());
    const std::optional<SaveLocation> location = askSaveLocation(
        browser ? browser->widget() : nullptr, DownloadName::safe(request->suggestedFileName()));
    // Left unaccepted, the request is dropped when this returns.
    if (!location)
        return;
    const QFileInfo target(location->path);
    if (const std::optional<QString> reason = unwritable(target.absolutePath())) {
        if (browser)
            Q_EMIT browser->FileDownloadEnded(location->path, BrowserEngine::DownloadEnd::Failed,
                                              *reason);
        return;
    }

    auto download = std::make_unique<Download>();
    download->request = request;
    download->id = request->id();
    download->browser = browser;
    download->path = location->path;
    download->replaces = location->replaces;
    download->partialPath = partialPath(target.absolutePath(), target.fileName());
    Download *added = m_running.emplace_back(std::move(download)).get();

    request->setDownloadDirectory(target.absolutePath());
    request->setDownloadFileName(QFileInfo(added->partialPath).fileName());
    connect(request, &Request::receivedBytesChanged, this, [this, added] { onProgress(*added); });
    connect(request, &Request::totalBytesChanged, this, [this, added] { onProgress(*added); });
    connect(request, &Request::isFinishedChanged, this, [this, added] { onFinished(added); });
    request->accept();
    onProgress(*added);
}

QString FileDownloads::partialPath(const QString &folder, const QString &name) const
{
    const QDir dir(folder);
    for (int attempt = 0;; ++attempt) {
        const QString path = dir.filePath(DownloadName::partial(name, attempt));
        const bool running = std::any_of(m_running.begin(), m_running.end(),
                                         [&path](const std::unique_ptr<Download> &download) {
                                             return download->partialPath == path;
                                         });
        if (!running && !isTaken(path))
            return path;
    }
}

void FileDownloads::onProgress(Download &download)
{
    const Request *request = download.request;
    if (!request || request->isFinished())
        return;
    const qint64 total = request->totalBytes();
    const qint32 percent = total > 0 ? static_cast<qint32>(std::clamp<qint64>(
                                           request->receivedBytes() * 100 / total, 0, 100))
                                     : -1;
    if (percent == download.percent)
        return;
    download.percent = percent;
    if (download.browser)
        Q_EMIT download.browser->FileDownloadProgress(download.path, percent);
}

void FileDownloads::onFinished(Download *download)
{
    const Request *request = download->request;
    if (!request || !request->isFinished())
        return;
    if (request->state() != Request::DownloadCompleted) {
        if (request->state() == Request::DownloadInterrupted)
            end(download, BrowserEngine::DownloadEnd::Failed,
                failureReason(request->interruptReason()));
        else if (download->cancelled)
            end(download, BrowserEngine::DownloadEnd::Cancelled, QString());
        else
            end(download, BrowserEngine::DownloadEnd::Failed, failureReason(Request::FileFailed));
        return;
    }
    const std::unique_ptr<Download> done = release(download);
    if (const std::optional<QString> completed = complete(*done)) {
        if (done->browser)
            Q_EMIT done->browser->FileDownloadEnded(
                *completed, BrowserEngine::DownloadEnd::Completed, QString());
        return;
    }
    if (done->browser)
        Q_EMIT done->browser->FileDownloadEnded(
            done->path, BrowserEngine::DownloadEnd::Failed,
            QStringLiteral("无法将文件保存为该名称，下载的内容在“%1”")
                .arg(QDir::toNativeSeparators(done->partialPath)));
}

void FileDownloads::end(Download *download, BrowserEngine::DownloadEnd end, const QString &reason)
{
    const std::unique_ptr<Download> done = release(download);
    removeLeftovers(done->partialPath);
    if (done->browser)
        Q_EMIT done->browser->FileDownloadEnded(done->path, end, reason);
}

std::optional<QString> FileDownloads::complete(const Download &download)
{
    if (download.replaces) {
        // The user agreed to replace the file there: in one step, never without a file.
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(download.partialPath).toStdString(),
                                QFile::encodeName(download.path).toStdString(), error);
        return error ? std::nullopt : std::optional<QString>(download.path);
    }
    // Never over a file that has come meanwhile: rename() does not replace one.
    if (QFile::rename(download.partialPath, download.path))
        return download.path;
    const QString other = freePath(download.path);
    if (QFile::rename(download.partialPath, other))
        return other;
    return std::nullopt;
}

std::unique_ptr<FileDownloads::Download> FileDownloads::release(Download *download)
{
    const auto found = std::find_if(
        m_running.begin(), m_running.end(),
        [download](const std::unique_ptr<Download> &running) { return running.get() == download; });
    std::unique_ptr<Download> released = std::move(*found);
    m_running.erase(found);
    m_ended.insert(released->id);
    if (released->request)
        released->request->disconnect(this);
    return released;
}
