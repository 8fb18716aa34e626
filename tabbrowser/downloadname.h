#pragma once

#include <QString>

// File names for downloads. A name a server suggests is the server's own text: it may
// name folders ("../../.bashrc"), carry control characters or bidirectional formatting
// that shows "exe.txt" for a name ending in ".exe", or be longer than a file system
// takes.
namespace DownloadName {

// The longest file name the file systems take, in bytes of UTF-8.
inline constexpr qsizetype MaxBytes = 255;

// `suggested` as a plain name in one folder: its last part only (a slash or a
// backslash ends a folder's name), without control characters or bidirectional
// formatting, without leading dots (no hidden files) and without trailing dots and
// spaces, and cut to MaxBytes, its extension kept. "下载" when nothing is left.
QString safe(const QString &suggested);

// Room kept in a temporary name for a suffix the engine adds to it while it writes
// (an intermediate name of its own).
inline constexpr qsizetype EngineSuffixRoom = 32;

// The name a download is written under until it is complete: `name` followed by
// ".part", or ".<attempt>.part" for a further attempt when that name is taken, with
// `name` shortened to keep the whole within MaxBytes less EngineSuffixRoom.
QString partial(const QString &name, int attempt);

} // namespace DownloadName
