#include "form/line_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace marvek {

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
    QSaveFile file(path);
    // Unbuffered, so that a full disk fails the write itself instead of a flush that
    // commit() would not notice.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    qsizetype written = 0;
    while (written < content.size()) {
        const qint64 n = file.write(content.constData() + written, content.size() - written);
        if (n <= 0) {
            if (error)
                *error = file.errorString();
            file.cancelWriting();
            return false;
        }
        written += n;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace marvek
