// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/whole_files_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "form/line_file.h"
#include "form/whole_file_writer.h"
#include "platform/native_files.h"

namespace marvek {

namespace {

QString cannotWrite(const QString& path, const QString& why) {
    return QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), why);
}

// Refuses what must not be replaced. A link is replaced itself, never what it leads to.
QString refusal(const QString& path) {
    const QFileInfo target(path);
    if (target.isSymLink() || !target.exists())
        return {};
    if (target.isDir())
        return cannotWrite(path, QStringLiteral("it is a directory"));
    if (!(target.permissions() & QFileDevice::WriteOwner))
        return cannotWrite(path, QStringLiteral("it is read-only"));
    return {};
}

}  // namespace

// One of the files, written under a temporary name until it is put in place.
struct WholeFilesWriter::PendingFile {
    explicit PendingFile(const QString& path)
        : path(path),
          temporary(QFileInfo(path).dir().filePath(
              QStringLiteral(".%1.part").arg(QFileInfo(path).fileName()))),
          writer(temporary) {}

    QString path;
    QString temporary;
    WholeFileWriter writer;
    bool placed = false;
};

WholeFilesWriter::WholeFilesWriter() = default;

WholeFilesWriter::~WholeFilesWriter() {
    for (const auto& file : files_) {
        if (!file->placed)
            QFile::remove(file->temporary);
    }
}

bool WholeFilesWriter::fail(const QString& path, const QString& why) {
    failed_ = true;
    error_ = cannotWrite(path, why);
    return false;
}

bool WholeFilesWriter::begin(const QStringList& paths) {
    for (const QString& path : paths) {
        error_ = refusal(path);
        if (!error_.isEmpty())
            return false;
    }
    for (const QString& path : paths)
        files_.push_back(std::make_unique<PendingFile>(path));
    return true;
}

bool WholeFilesWriter::open(qsizetype index) {
    PendingFile& file = *files_[index];
    // Whatever an earlier write cut short left there, a link included, is not followed.
    QFile::remove(file.temporary);
    return file.writer.open() || fail(file.path, file.writer.error());
}

bool WholeFilesWriter::write(qsizetype index, QByteArrayView bytes) {
    PendingFile& file = *files_[index];
    return file.writer.write(bytes) || fail(file.path, file.writer.error());
}

bool WholeFilesWriter::commit(qsizetype index) {
    PendingFile& file = *files_[index];
    return file.writer.commit() || fail(file.path, file.writer.error());
}

bool WholeFilesWriter::putInPlace() {
    for (const auto& file : files_) {
        // Replaces the entry of its name, a link itself rather than what it leads to.
        if (!native::renameReplacing(file->temporary, file->path)) {
            const QString cause = native::lastError();
            // Where a rename does not replace, the old entry goes first.
            if (!QFile::remove(file->path) || !native::renameReplacing(file->temporary, file->path))
                return fail(file->path, cause);
        }
        file->placed = true;
        syncDirectoryOf(file->path);
    }
    return true;
}

}  // namespace marvek
