#include "form/line_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

// Called once the new content is in place. `replacement` is null when the file was removed.
void keepBackup(const QString& path, const FileContent& old, const QByteArray* replacement,
                int wholeLines) {
    if (old.state != FileContent::State::Present || !isWholeLineFile(old.bytes, wholeLines))
        return;
    if (replacement && *replacement == old.bytes)
        return;
    commitAtomically(backupPath(path), old.bytes, nullptr);
}

bool writeContent(const QString& path, const QByteArray& content, int wholeLines, QString* error) {
    const FileContent old = readFileContent(path);
    if (!commitAtomically(path, content, error))
        return false;
    keepBackup(path, old, &content, wholeLines);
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
    keepBackup(path, old, nullptr, wholeLines);
    return true;
}

}  // namespace

LineFileRead readLineFile(const QString& path, int maxLines) {
    LineFileRead result;
    QFile file(path);
    if (!QFileInfo::exists(path)) {
        result.missing = true;
        return result;
    }
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        result.error =
            QFileInfo(path).isDir() ? QStringLiteral("it is a directory") : file.errorString();
        return result;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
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
    QByteArray content;
    for (const QByteArray& line : lines) {
        content += line;
        content += "\r\n";
    }
    return writeContent(path, content, static_cast<int>(lines.size()), error);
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
