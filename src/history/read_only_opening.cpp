// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/read_only_opening.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "form/line_file.h"

namespace marvek::history {

namespace {

const QString readOptions = QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000");

bool holdsAnything(const QString& file) {
    const QFileInfo info(file);
    return info.exists() && info.size() > 0;
}

QString noCopy(const QString& why) {
    return QStringLiteral("it cannot be read in place, nor copied to be read (%1)").arg(why);
}

// The SQLite URI of `file` with `query`: every character that means something in a URI (?, #,
// %, and the rest) escaped in its path.
QString sqliteUri(const QString& file, const QString& query) {
    QString path = QDir::fromNativeSeparators(QFileInfo(file).absoluteFilePath());
    // A drive's path ("C:/...") goes after a third slash, as SQLite reads it.
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return QStringLiteral("file://") + QString::fromLatin1(path.toUtf8().toPercentEncoding("/:")) +
           QLatin1Char('?') + query;
}

}  // namespace

ReadOnlyOpening::ReadOnlyOpening(const QString& file) : name_(file), options_(readOptions) {
    // Where the folder takes new files, SQLite makes what it needs beside the file.
    if (QFileInfo(QFileInfo(file).absolutePath()).isWritable())
        return;
    const QString wal = file + QStringLiteral("-wal");
    if (holdsAnything(file + QStringLiteral("-journal"))) {
        readACopy(file);
    } else if (QFileInfo::exists(wal) && QFileInfo::exists(file + QStringLiteral("-shm"))) {
        // SQLite reads the -wal through the -shm beside it, which it only reads; a program
        // that still has them open may write on.
    } else if (holdsAnything(wal)) {
        readACopy(file);
    } else {
        name_ = sqliteUri(file, QStringLiteral("immutable=1"));
        options_ = readOptions + QStringLiteral(";QSQLITE_OPEN_URI");
    }
}

ReadOnlyOpening::~ReadOnlyOpening() = default;

void ReadOnlyOpening::prepare(QSqlDatabase& database) const {
    database.setDatabaseName(name_);
    database.setConnectOptions(options_);
}

// Nothing writes in a folder that takes no new file, so the copy is the history as it stands.
void ReadOnlyOpening::readACopy(const QString& file) {
    copy_ = std::make_unique<QTemporaryDir>();
    if (!copy_->isValid()) {
        problem_ = noCopy(copy_->errorString());
        return;
    }
    const QString copied = QDir(copy_->path()).filePath(QFileInfo(file).fileName());
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        const QString from = file + suffix;
        if (!QFileInfo::exists(from))
            continue;
        if (fileTypeFault(from) == ReadFault::NotRegular) {
            problem_ =
                QStringLiteral("%1 is not a regular file").arg(QDir::toNativeSeparators(from));
            return;
        }
        QFile source(from);
        if (!source.copy(copied + suffix)) {
            problem_ = noCopy(source.errorString());
            return;
        }
        // The copy is the program's own: SQLite may put back there what a -journal holds.
        QFile::setPermissions(copied + suffix, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    name_ = copied;
    options_ = QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000");
}

}  // namespace marvek::history
