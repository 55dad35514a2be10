#include "form/line_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtGlobal>
#include <cstdio>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace marvek {

namespace {

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

bool commitAtomically(const QString& path, const QByteArray& content, QString* error) {
    QSaveFile file(path);
    // Unbuffered, so that a full disk fails the write itself instead of a flush that
    // commit() would not notice.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        setError(error, file.errorString());
        return false;
    }
    qsizetype written = 0;
    while (written < content.size()) {
        const qint64 n = file.write(content.constData() + written, content.size() - written);
        if (n <= 0) {
            setError(error, file.errorString());
            file.cancelWriting();
            return false;
        }
        written += n;
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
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
// file system has no hard links; the backup is then written as a copy.
QString linkAside(const QString& path) {
#if defined(Q_OS_UNIX)
    const QString aside = backupPath(path) + QStringLiteral(".new");
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(aside);
    ::unlink(to.constData());  // left by a save that was cut short
    if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) != 0)
        return QString();
    return aside;
#else
    Q_UNUSED(path);
    return QString();
#endif
}

// Called once the new content is in place: the old content becomes the backup, by the name
// linked aside before, or else as a copy.
void keepBackup(const QString& path, const FileContent& old, const QString& aside) {
    const QString backup = backupPath(path);
    if (!aside.isEmpty()) {
        if (std::rename(QFile::encodeName(aside).constData(),
                        QFile::encodeName(backup).constData()) == 0)
            return;
        QFile::remove(aside);
    }
    commitAtomically(backup, old.bytes, nullptr);
}

bool writeContent(const QString& path, const QByteArray& content, int wholeLines, QString* error) {
    const FileContent old = readFileContent(path);
    const bool backup = backupWanted(old, &content, wholeLines);
    const QString aside = backup ? linkAside(path) : QString();
    if (!commitAtomically(path, content, error)) {
        if (!aside.isEmpty())
            QFile::remove(aside);
        return false;
    }
    if (backup)
        keepBackup(path, old, aside);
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
    if (backupWanted(old, nullptr, wholeLines))
        commitAtomically(backupPath(path), old.bytes, nullptr);
    return true;
}

}  // namespace

LineFileRead readLineFile(const QString& path, int maxLines) {
    LineFileRead result;
    result.content = readFileContent(path);
    switch (result.content.state) {
        case FileContent::State::Missing:
            result.missing = true;
            return result;
        case FileContent::State::Unreadable:
            result.error = result.content.error;
            return result;
        case FileContent::State::Present:
            break;
    }
    const QByteArray& content = result.content.bytes;
    qsizetype start = 0;
    while (start < content.size() && result.lines.size() < maxLines) {
        qsizetype end = content.indexOf('\n', start);
        const bool terminated = end >= 0;
        if (!terminated)
            end = content.size();
        QByteArray line = content.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        result.lines.push_back(line);
        start = terminated ? end + 1 : end;
    }
    return result;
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

FileContent readFileContent(const QString& path) {
    FileContent content;
    const QFileInfo info(path);
    if (!info.exists()) {
        content.state = FileContent::State::Missing;
        return content;
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        content.state = FileContent::State::Unreadable;
        content.error = info.isDir() ? QStringLiteral("it is a directory") : file.errorString();
        return content;
    }
    content.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        content.state = FileContent::State::Unreadable;
        content.error = file.errorString();
        content.bytes.clear();
        return content;
    }
    content.state = FileContent::State::Present;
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

QString backupPath(const QString& path) {
    return path + QStringLiteral(".bak");
}

}  // namespace marvek
