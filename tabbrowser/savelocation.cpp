#include "savelocation.h"

#include "usermessage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace {

const QString Title = QStringLiteral("下载文件");

// The user's Downloads folder, made when it is not there yet; the home folder when it
// cannot be.
QString downloadsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!folder.isEmpty() && QDir().mkpath(folder))
        return folder;
    return QDir::homePath();
}

// The path the user chose in a save dialog starting at `proposed`; nothing on cancel.
std::optional<QString> askPath(QWidget *parent, const QString &proposed)
{
    // The parent may go while the dialog waits; the dialog goes with it.
    const QPointer<QFileDialog> dialog = new QFileDialog(parent, Title);
    // The question whether to replace a file is ours, in the program's words.
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("所有文件 (*)"));
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("保存在:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("文件名:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("保存类型:"));
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("保存(&S)"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    const QFileInfo start(proposed);
    dialog->setDirectory(start.absolutePath());
    dialog->selectFile(start.fileName());
    const bool chosen = dialog->exec() == QDialog::Accepted && dialog;
    std::optional<QString> path;
    if (chosen && !dialog->selectedFiles().isEmpty())
        path = dialog->selectedFiles().constFirst();
    delete dialog;
    return path;
}

} // namespace

std::optional<SaveLocation> askSaveLocation(QWidget *parent, const QString &name)
{
    QString proposed = QDir(downloadsFolder()).filePath(name);
    for (;;) {
        const std::optional<QString> path = askPath(parent, proposed);
        if (!path)
            return std::nullopt;
        if (!QFileInfo::exists(*path))
            return SaveLocation{*path, false};
        if (askUser(
                parent, Title,
                QStringLiteral("“%1”已存在。\n要替换它吗？").arg(QDir::toNativeSeparators(*path)),
                QStringLiteral("替换(&R)"), QStringLiteral("不替换(&N)")))
            return SaveLocation{*path, true};
        proposed = *path;
    }
}
