#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

// Writing the game's files so that a full disk, a read-only folder or a kill never
// costs the player the file that was there: every whole-file save goes through
// replaceFile, and the record that grows during a match uses describe for its errors.
namespace SafeWrite {

// Replaces the file at path by bytes. They go to a temporary file beside it, which is
// synced to disk and renamed into place only when the write and the flush succeeded:
// only a complete file takes the old one's place. Returns "" on success, else the reason in Russian
// (Qt's own text follows it in brackets); the old file is then whole.
QString replaceFile(const QString &path, const QByteArray &bytes);
// As replaceFile, for a file that only its user may read (a key to something of theirs):
// the temporary file is made readable and writable by its owner alone before a byte is
// written, and takes the old file's place with that mode.
QString replacePrivateFile(const QString &path, const QByteArray &bytes);

// The reason of the device's last failure: Russian for the common causes (no space
// left, no permission, a read-only file system, an invalid name), Qt's text after it.
QString describe(const QFileDevice &device);
QString describe(const QString &qtText);

// Temporary files that a save interrupted by a kill or a power cut leaves beside the
// game's files: "pvx.ini.Ab3xYz" for "pvx.ini". Removes those in folder that belong to
// the game's own file names and kinds; returns how many were removed.
int removeLeftovers(const QString &folder);

} // namespace SafeWrite
