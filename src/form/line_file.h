#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Whole-file reading and writing of the program's line-per-field data files.
namespace marvek {

struct LineFileRead {
    QList<QByteArray> lines;  // at most the lines asked for; empty when the file is missing
    bool missing = false;
    QString error;  // why an existing file could not be read; empty on success
};

// Reads up to `maxLines` lines. A line ends at LF; a CR before it is dropped; a last line
// without an ending counts.
LineFileRead readLineFile(const QString& path, int maxLines);

// Writes every line followed by CR LF, atomically: either the whole new file replaces the
// old one or the old file stays as it was. On failure returns false and says why.
bool writeLineFile(const QString& path, const QList<QByteArray>& lines, QString* error);

}  // namespace marvek
