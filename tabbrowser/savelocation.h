#pragma once

#include <QString>

#include <optional>

class QWidget;

// Where the user wants a downloaded file saved.
struct SaveLocation
{
    QString path;
    // The user agreed to replace the file already at `path`.
    bool replaces = false;
};

// Asks the user where to save the file `name` (already a safe name), in a save dialog
// over `parent`'s window that starts in the user's Downloads folder, and waits for the
// answer. A file that is already there is replaced only when the user agrees; otherwise
// the dialog asks again. Nothing when the user cancels.
std::optional<SaveLocation> askSaveLocation(QWidget *parent, const QString &name);
