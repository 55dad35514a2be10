// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/line_file.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtGlobal>
#include <algorithm>

#include "form/whole_file_writer.h"
#include "platform/native_files.h"

namespace marvek {

namespace {

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Makes the renames of a write of `path` durable: the rename took place where a link in `path`
// leads, if it is one, and the backup's beside `path` itself.
void syncFoldersOf(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    if (!target.isEmpty() && QFileInfo(target).absolutePath() != QFileInfo(path).absolutePath())
        syncDirectoryOf(target);
    syncDirectoryOf(path);
}

// How long a save waits for another program to let go of the file it replaces, which Windows
// cannot replace while it is open: a reader (the command line's export reading sav.dat, a
// virus scanner) holds it for milliseconds, and the window does not answer meanwhile.
constexpr int replaceWaitMs = 500;
constexpr unsigned long replaceRetryMs = 5;

// With `syncFolder`, the new name is durable on return; without, the caller syncs the folder
// once for this and the renames that follow.
bool commitAtomically(const QString& path, const QByteArray& content, QString* error,
                      bool syncFolder = true) {
    const QDeadlineTimer deadline(replaceWaitMs);
    bool heldTooLong = false;
    const auto again = [&path, &deadline, &heldTooLong] {
        if (!native::replaceMayWorkSoon(path))
            return false;
        heldTooLong = deadline.hasExpired();
        if (heldTooLong)
            return false;
        QThread::msleep(replaceRetryMs);
        return true;
    };
    if (!writeWholeFile(path, content, error, again)) {
        if (heldTooLong && error)
            *error = native::stillHeldReason(*error);
        return false;
    }
    if (syncFolder)
        syncFoldersOf(path);
    return true;
}

// Whether the content on disk now is to become the backup once `replacement` has replaced
// it. `replacement` is null when the file is being removed.
bool backupWanted(const FileContent& old, const QByteArray* replacement, int wholeLines) {
    if (old.state != FileContent::State::Present || !isWholeLineFile(old.bytes, wholeLines))
        return false;
    return !replacement || *replacement != old.bytes;
}

// Gives the file as it is now a second name beside it, before it is replaced. Its content went
// to disk when it was saved, so the backup needs no second write and no second wait for the
// disk: every recorded battle saves, and the wait is most of what a save costs. Empty where the
// file system has no hard links; the backup is then written as a copy. Empty, too, when the
// file has other names as well: a backup sharing them would change with every write through
// them.
QString linkAside(const QString& path) {
    const QString aside = backupPath(path) + QStringLiteral(".new");
    return native::linkIfSingleNamed(path, aside) ? aside : QString();
}

// Called once the new content is in place: the old content becomes the backup, by the name
// linked aside before, or else as a copy.
void keepBackup(const QString& path, const FileContent& old, const QString& aside) {
    const QString backup = backupPath(path);
    if (!aside.isEmpty()) {
        if (native::renameReplacing(aside, backup))
            return;
        QFile::remove(aside);
    }
    commitAtomically(backup, old.bytes, nullptr);
}

bool writeContent(const QString& path, const QByteArray& content, int wholeLines, QString* error) {
    const FileContent old = readFileContent(path);
    const bool backup = backupWanted(old, &content, wholeLines);
    const QString aside = backup ? linkAside(path) : QString();
    if (!commitAtomically(path, content, error, false)) {
        if (!aside.isEmpty())
            QFile::remove(aside);
        return false;
    }
    if (backup)
        keepBackup(path, old, aside);
    // One wait for the folder, for the new file and its backup alike.
    syncFoldersOf(path);
    return true;
}

bool removeContent(const QString& path, int wholeLines, QString* error) {
    const FileContent old = readFileContent(path);
    if (old.state == FileContent::State::Missing)
        return true;
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.remove()) {
        setError(error, QFileInfo(path).isDir() ? QStringLiteral("it is a directory")
                                                : file.errorString());
        return false;
    }
    syncDirectoryOf(path);
    if (backupWanted(old, nullptr, wholeLines))
        commitAtomically(backupPath(path), old.bytes, nullptr);
    return true;
}

}  // namespace

LineFileRead readLineFile(const QString& path, int maxLines) {
    LineFileRead result;
    result.content = readFileContent(path);
    result.missing = result.content.state == FileContent::State::Missing;
    result.fault = result.content.fault;
    result.error = result.content.error;
    result.lines = splitLines(result.content.bytes, maxLines);
    return result;
}

QList<QByteArray> splitLines(const QByteArray& bytes, int maxLines) {
    QList<QByteArray> lines;
    lines.reserve(std::min<qsizetype>(maxLines, bytes.count('\n') + 1));
    qsizetype start = 0;
    while (start < bytes.size() && lines.size() < maxLines) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool terminated = end >= 0;
        if (!terminated)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line);
        start = terminated ? end + 1 : end;
    }
    return lines;
}

bool writeLineFile(const QString& path, const QList<QByteArray>& lines, QString* error) {
    return writeContent(path, lineFileBytes(lines), static_cast<int>(lines.size()), error);
}

QByteArray lineFileBytes(const QList<QByteArray>& lines) {
    QByteArray content;
    for (const QByteArray& line : lines) {
        content += line;
        content += "\r\n";
    }
    return content;
}

namespace {

FileContent unreadable(ReadFault fault, const QString& why) {
    FileContent content;
    content.state = FileContent::State::Unreadable;
    content.fault = fault;
    content.error = why;
    return content;
}

FileContent faultContent(ReadFault fault) {
    return unreadable(fault, fault == ReadFault::TooLarge
                                 ? QStringLiteral("it is too large")
                                 : QStringLiteral("it is not a regular file"));
}

}  // namespace

ReadFault fileTypeFault(const QString& path) {
    switch (native::entryType(path, dataFileBound)) {
        case native::BoundedRead::Result::NotRegular:
            return ReadFault::NotRegular;
        case native::BoundedRead::Result::TooLarge:
            return ReadFault::TooLarge;
        case native::BoundedRead::Result::Missing:
        case native::BoundedRead::Result::Read:
        case native::BoundedRead::Result::Failed:
            break;
    }
    return ReadFault::None;
}

FileContent readFileContent(const QString& path) {
    const native::BoundedRead read = native::readRegularFile(path, dataFileBound);
    switch (read.result) {
        case native::BoundedRead::Result::Missing:
            return FileContent{};
        case native::BoundedRead::Result::NotRegular:
            return faultContent(ReadFault::NotRegular);
        case native::BoundedRead::Result::TooLarge:
            return faultContent(ReadFault::TooLarge);
        case native::BoundedRead::Result::Failed:
            return unreadable(ReadFault::Failed, read.error);
        case native::BoundedRead::Result::Read:
            break;
    }
    FileContent content;
    content.state = FileContent::State::Present;
    content.bytes = read.bytes;
    return content;
}

bool putFileContent(const QString& path, const FileContent& content, int wholeLines,
                    QString* error) {
    switch (content.state) {
        case FileContent::State::Present:
            return writeContent(path, content.bytes, wholeLines, error);
        case FileContent::State::Missing:
            return removeContent(path, wholeLines, error);
        case FileContent::State::Unreadable:
            break;
    }
    setError(error, QStringLiteral("its earlier content could not be read"));
    return false;
}

bool isWholeLineFile(const QByteArray& bytes, int lineCount) {
    if (completeLineCount(bytes) != lineCount || bytes.count("\r\n") != lineCount)
        return false;
    return lineCount == 0 ? bytes.isEmpty() : bytes.endsWith("\r\n");
}

qsizetype completeLineCount(const QByteArray& bytes) {
    return bytes.count('\n');
}

qsizetype readLineCount(const QByteArray& bytes) {
    return completeLineCount(bytes) + (bytes.isEmpty() || bytes.endsWith('\n') ? 0 : 1);
}

bool renameAside(const QString& path, const QString& target) {
    const QFileInfo taken(target);
    if (taken.exists() || taken.isSymLink())
        return false;
    if (!native::renameReplacing(path, target))
        return false;
    syncDirectoryOf(target);
    return true;
}

void syncDirectoryOf(const QString& path) {
    native::syncDirectory(QFileInfo(path).absolutePath());
}

QString backupPath(const QString& path) {
    return path + QStringLiteral(".bak");
}

}  // namespace marvek
