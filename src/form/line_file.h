// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Whole-file reading and writing of the program's line-per-field data files.
//
// Every write keeps one earlier generation of the file beside it as "<name>.bak": after the
// new content has replaced the old, the old content is copied there, but only when it was a
// whole file (the expected number of lines, each ended by CR LF) and differs from the new one.
// So a damaged file never replaces a good backup, and saving the same content twice keeps the
// generation before it. The backup is a spare: when it cannot be written the save itself has
// still succeeded, and nothing is said.
//
// Reading takes only what a data file can be: a regular file (or a link to one) of at most
// `dataFileBound` bytes. Anything else is not read at all, so that a pipe, a device, a
// directory or a huge file can neither stop the program nor fill its memory.
namespace marvek {

// Far above any real data file, which is a few kilobytes.
inline constexpr qint64 dataFileBound = 1024 * 1024;

// Why an existing file was not read.
enum class ReadFault {
    None,
    NotRegular,  // a pipe, device, directory or socket
    TooLarge,    // more than dataFileBound bytes
    Failed,      // the system refused (no permission, an I/O error)
};

// A file's content exactly as it is on disk, so that it can be put back byte for byte.
struct FileContent {
    enum class State { Missing, Present, Unreadable };
    State state = State::Missing;
    QByteArray bytes;                   // Present only
    ReadFault fault = ReadFault::None;  // Unreadable only
    QString error;                      // Unreadable only: why
    friend bool operator==(const FileContent& a, const FileContent& b) {
        return a.state == b.state && a.fault == b.fault && a.bytes == b.bytes;
    }
};

struct LineFileRead {
    QList<QByteArray> lines;  // at most the lines asked for; empty when the file is missing
    bool missing = false;
    ReadFault fault = ReadFault::None;
    QString error;        // why an existing file could not be read; empty on success
    FileContent content;  // the file as it was read
};

// Reads up to `maxLines` lines. A line ends at LF; a CR before it is dropped; a last line
// without an ending counts.
LineFileRead readLineFile(const QString& path, int maxLines);

// The lines of `bytes` as readLineFile reads them.
QList<QByteArray> splitLines(const QByteArray& bytes, int maxLines);

// Writes every line followed by CR LF, atomically: either the whole new file replaces the
// old one or the old file stays as it was. On failure returns false and says why. The old
// content is kept as the backup when it was a whole file of as many lines.
bool writeLineFile(const QString& path, const QList<QByteArray>& lines, QString* error);

// The bytes writeLineFile writes for `lines`.
QByteArray lineFileBytes(const QList<QByteArray>& lines);

// Reads the whole file as it is on disk.
FileContent readFileContent(const QString& path);

// What keeps an existing file from being read, told from its type and size alone.
ReadFault fileTypeFault(const QString& path);

// Makes the file hold `content` again: writes a present content atomically, removes the file
// for a missing one. The backup is kept as by writeLineFile, a whole file being `wholeLines`
// lines. An unreadable content cannot be put back: false. On failure the file stays as it was.
bool putFileContent(const QString& path, const FileContent& content, int wholeLines,
                    QString* error);

// True when `bytes` are exactly `lineCount` lines, each ended by CR LF, as the program writes.
bool isWholeLineFile(const QByteArray& bytes, int lineCount);

// The number of line ends (LF) in `bytes`: the lines a reader finds complete.
qsizetype completeLineCount(const QByteArray& bytes);
// The number of lines a reader finds, a last line without its ending included.
qsizetype readLineCount(const QByteArray& bytes);

// Renames the directory entry `path` (whatever it is) to `target`; false if `target` is taken.
// The directory is synced afterwards.
bool renameAside(const QString& path, const QString& target);

// Makes a rename in the directory of `path` durable, where the system allows.
void syncDirectoryOf(const QString& path);

// Where the earlier generation of `path` is kept.
QString backupPath(const QString& path);

}  // namespace marvek
