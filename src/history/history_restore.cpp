// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_restore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

#include "history/history_copy.h"
#include "history/history_database.h"
#include "history/history_problem.h"
#include "history/own_connection.h"
#include "history/sql_statements.h"
#include "platform/native_files.h"

namespace marvek::history {

namespace {

const QString asidePrefix = QStringLiteral(".before-restore-");

QString beside(const QString& path, const QString& name) {
    return QFileInfo(path).dir().filePath(name);
}

struct Marker {
    QString copy;
    QString aside;  // a file name beside the history; empty when there was none
};

// Only a name the program gives a replaced history is taken from the marker: whatever else
// it held, nothing outside those names is ever removed because of it.
std::optional<Marker> readMarker(const QString& path) {
    QFile file(restoreMarkerName(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(file.read(64 * 1024)).split(u'\n');
    Marker marker;
    marker.copy = lines.value(0);
    const QString aside = lines.value(1);
    const QString historyName = QFileInfo(path).fileName();
    if (aside.startsWith(historyName + asidePrefix) && !aside.contains(u'/') &&
        !aside.contains(u'\\'))
        marker.aside = aside;
    return marker;
}

void prepare(const QSqlDatabase& database, const QString& dataDirectory) {
    // One file, no journal left beside it once closed, every commit on the disk: what is
    // renamed into place is whole.
    run(database, QStringLiteral("PRAGMA journal_mode = DELETE"));
    // The work of the history's first opening in a run, done here where a failure costs
    // nothing: the history in place is not touched by it. The file is written whatever the
    // reconciling changed, so that the commit puts it on the disk.
    bringUpToDate(database, dataDirectory, FileWrite::Always);
}

}  // namespace

QString restoringName(const QString& historyName) {
    return historyName + QStringLiteral(".restoring");
}

QString restoreMarkerName(const QString& historyName) {
    return historyName + QStringLiteral(".restore-begun");
}

QString beginRestore(const QString& path, const QString& copy, const QString& aside) {
    QSaveFile marker(restoreMarkerName(path));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return marker.errorString();
    const QByteArray text = (copy + u'\n' + QFileInfo(aside).fileName() + u'\n').toUtf8();
    if (marker.write(text) != text.size()) {
        marker.cancelWriting();
        return marker.errorString();
    }
    if (!marker.commit())
        return marker.errorString();
    native::syncDirectory(QFileInfo(path).absolutePath());
    return {};
}

void endRestore(const QString& path) {
    QFile::remove(restoreMarkerName(path));
    native::syncDirectory(QFileInfo(path).absolutePath());
}

QString prepareRestoredHistory(const QString& copy, const QString& target,
                               const QString& dataDirectory) {
    removeDatabaseFiles(target);
    if (const QString trouble = copyHistoryFile(copy, target); !trouble.isEmpty()) {
        removeDatabaseFiles(target);
        return trouble;
    }
    QString trouble;
    {
        OwnConnection prepared(target, QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        trouble = prepared.problem();
        try {
            if (trouble.isEmpty()) {
                prepare(prepared.database(), dataDirectory);
                prepared.close();
            }
        } catch (const HistoryProblem& problem) {
            trouble = QStringLiteral("it could not be brought up to date: %1").arg(problem.reason);
        }
    }
    // Checked as any copy is, now at the current schema, by a connection that only reads.
    if (trouble.isEmpty())
        trouble = whyNotAHistoryCopy(target);
    if (!trouble.isEmpty())
        removeDatabaseFiles(target);
    return trouble;
}

QString foldJournalIntoFile(const QString& path) {
    {
        OwnConnection history(path, QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!history.problem().isEmpty())
            return history.problem();
        QSqlQuery checkpoint(history.database());
        if (!checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) ||
            !checkpoint.next())
            return reasonOf(checkpoint.lastError());
        if (checkpoint.value(0).toInt() != 0)
            return QStringLiteral("another program is using it");
        checkpoint.finish();
        // Closing the last connection folds what is left and removes the -wal.
    }
    const QString wal = path + QStringLiteral("-wal");
    if (QFileInfo(wal).size() > 0)
        return QStringLiteral("its journal %1 could not be folded into it")
            .arg(QDir::toNativeSeparators(wal));
    for (const QString& companion : {wal, path + QStringLiteral("-shm")}) {
        if (QFileInfo::exists(companion) && !QFile::remove(companion))
            return QStringLiteral("%1 could not be removed")
                .arg(QDir::toNativeSeparators(companion));
    }
    return {};
}

QString keepAlsoAs(const QString& path, const QString& aside) {
    if (native::linkIfSingleNamed(path, aside)) {
        native::syncDirectory(QFileInfo(path).absolutePath());
        return {};
    }
    // Copied under a name of its own first, so that a copy cut short never bears the name.
    const QString part = aside + QStringLiteral(".part");
    QFile::remove(part);
    if (QFile copying(path); !copying.copy(part)) {
        QFile::remove(part);
        return QStringLiteral("it could not be kept as %1: %2")
            .arg(QDir::toNativeSeparators(aside), copying.errorString());
    }
    if (!native::renameReplacing(part, aside)) {
        const QString trouble = native::lastError();
        QFile::remove(part);
        return QStringLiteral("it could not be kept as %1: %2")
            .arg(QDir::toNativeSeparators(aside), trouble);
    }
    native::syncDirectory(QFileInfo(path).absolutePath());
    return {};
}

void removeDatabaseFiles(const QString& file) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

QString finishInterruptedRestore(const QString& path) {
    const std::optional<Marker> marker = readMarker(path);
    if (!marker)
        return {};
    const QString restoring = restoringName(path);
    const QString aside = marker->aside.isEmpty() ? QString() : beside(path, marker->aside);
    // The copy leaves its name only by the rename into place, and the history replaced has
    // its second name before that: with the copy gone and the second name there, the copy
    // is in place.
    const bool inPlace = !QFileInfo::exists(restoring) &&
                         (aside.isEmpty() ? QFileInfo::exists(path) : QFileInfo::exists(aside));
    QString message;
    const QString copy = QDir::toNativeSeparators(marker->copy);
    if (inPlace) {
        message =
            aside.isEmpty()
                ? QStringLiteral("THE HISTORY WAS RESTORED FROM %1 BEFORE THE PROGRAM STOPPED.")
                      .arg(copy)
                : QStringLiteral(
                      "THE HISTORY WAS RESTORED FROM %1 BEFORE THE PROGRAM STOPPED. "
                      "THE HISTORY IT REPLACED IS KEPT AS %2.")
                      .arg(copy, QDir::toNativeSeparators(aside));
    } else {
        removeDatabaseFiles(restoring);
        if (!aside.isEmpty()) {
            QFile::remove(aside + QStringLiteral(".part"));
            // The second name of the history still in place, or a copy of it: the history
            // was not replaced, so nothing is kept aside.
            if (QFileInfo::exists(path))
                QFile::remove(aside);
        }
        message = QStringLiteral(
                      "THE HISTORY WAS NOT RESTORED FROM %1: THE PROGRAM STOPPED BEFORE THE "
                      "COPY WAS IN PLACE. THE HISTORY IS AS IT WAS.")
                      .arg(copy);
    }
    endRestore(path);
    return message;
}

}  // namespace marvek::history
