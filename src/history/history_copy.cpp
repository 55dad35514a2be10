// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <filesystem>
#include <limits>
#include <system_error>

#include "form/line_file.h"
#include "history/history_problem.h"
#include "history/history_restore.h"
#include "history/history_schema.h"
#include "history/history_store.h"
#include "history/own_connection.h"
#include "history/recorded_time.h"
#include "platform/native_files.h"

namespace marvek::history {

namespace {

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// One file under two names (a link, a hard link, another spelling of its folder).
bool sameFile(const QString& a, const QString& b) {
    std::error_code error;
    return std::filesystem::equivalent(nativePath(a), nativePath(b), error) && !error;
}

// The names of the files the program keeps in its folder, which a backup must never replace:
// the history and what SQLite keeps beside it, the data files and their backups, and what a
// restore leaves while it runs.
QStringList ownFileNames() {
    QStringList names;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        names << historyFileName + QLatin1String(suffix);
    names << restoringName(historyFileName) << restoreMarkerName(historyFileName);
    for (const char* file : {"sav.dat", "hof.dat"}) {
        const QString name = QLatin1String(file);
        names << name << QFileInfo(backupPath(name)).fileName();
    }
    return names;
}

// What VACUUM INTO writes to must not exist yet.
QString freshNameBeside(const QString& file) {
    QString name = file + QStringLiteral(".part");
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = file + QStringLiteral(".part%1").arg(n);
    return name;
}

QString vacuumInto(const QSqlDatabase& database, const QString& target) {
    QSqlQuery query(database);
    if (!query.prepare(QStringLiteral("VACUUM INTO ?")))
        return reasonOf(query.lastError());
    query.addBindValue(target);
    if (!query.exec())
        return reasonOf(query.lastError());
    return {};
}

// The first row's first value of `sql`; throws when it cannot be read.
QVariant valueOf(const QSqlDatabase& database, const QString& sql) {
    QSqlQuery query(database);
    if (!query.exec(sql))
        fail(query.lastError());
    if (!query.next()) {
        if (query.lastError().isValid())
            fail(query.lastError());
        return {};
    }
    return query.value(0);
}

void count(const QSqlDatabase& database, HistoryCopyContents& contents) {
    contents.campaigns =
        valueOf(database, QStringLiteral("SELECT count(*) FROM campaigns")).toInt();
    QSqlQuery battles(database);
    if (!battles.exec(QStringLiteral("SELECT count(battle), max(recorded) FROM battles")) ||
        !battles.next())
        fail(battles.lastError());
    contents.battles = battles.value(0).toInt();
    if (!battles.value(1).isNull())
        contents.newestBattle = recordedTimeFrom(battles.value(1));
}

void examine(const QSqlDatabase& database, HistoryCopyContents& contents) {
    // The first read of a file that is no database fails here.
    const int version = valueOf(database, QStringLiteral("PRAGMA user_version")).toInt();
    contents.schemaVersion = version;
    if (version < 1) {
        contents.problem = QStringLiteral("it holds no campaign history of this program");
        return;
    }
    if (version > currentSchemaVersion()) {
        contents.problem =
            QStringLiteral("it was made by a newer version of the program (schema %1)")
                .arg(version);
        return;
    }
    if (const QString why = whySchemaIsNotOfVersion(database, version); !why.isEmpty()) {
        contents.problem =
            QStringLiteral("it holds no campaign history of this program: %1").arg(why);
        return;
    }
    if (const QString check =
            valueOf(database, QStringLiteral("PRAGMA integrity_check(1)")).toString();
        check != QLatin1String("ok")) {
        contents.problem = QStringLiteral("it is damaged: %1").arg(check);
        return;
    }
    if (const QString table =
            valueOf(database, QStringLiteral("PRAGMA foreign_key_check")).toString();
        !table.isEmpty()) {
        contents.problem =
            QStringLiteral("it is damaged: rows of its table %1 belong to a campaign it lacks")
                .arg(table);
        return;
    }
    count(database, contents);
}

}  // namespace

QString whyNotABackupTarget(const QString& file, const QString& dataDirectory) {
    switch (native::entryType(file, std::numeric_limits<qint64>::max())) {
        case native::BoundedRead::Result::Missing:
        case native::BoundedRead::Result::Read:
        case native::BoundedRead::Result::TooLarge:
        case native::BoundedRead::Result::Failed:
            break;
        case native::BoundedRead::Result::NotRegular:
            return QFileInfo(file).isDir() ? QStringLiteral("it is a folder")
                                           : QStringLiteral("it is not a regular file");
    }
    const QFileInfo target(file);
    const QDir data(dataDirectory);
    const bool inDataFolder = sameFile(target.absolutePath(), data.absolutePath());
    for (const QString& name : ownFileNames()) {
        const QString own = data.filePath(name);
        // A name only the system tells apart from the file's (Windows: "SAV.DAT") is the
        // same file there.
        const bool named =
            inDataFolder && target.fileName().compare(name, Qt::CaseInsensitive) == 0;
        if (named || sameFile(file, own))
            return QStringLiteral("it is the program's own %1, which a backup would destroy")
                .arg(QDir::toNativeSeparators(own));
    }
    return {};
}

QString copyHistory(const QSqlDatabase& database, const QString& file) {
    const QString part = freshNameBeside(file);
    if (const QString trouble = vacuumInto(database, part); !trouble.isEmpty()) {
        QFile::remove(part);
        return trouble;
    }
    if (!native::renameReplacing(part, file)) {
        const QString trouble = native::lastError();
        QFile::remove(part);
        return trouble;
    }
    return {};
}

HistoryCopyContents examineHistoryCopy(const QString& file) {
    HistoryCopyContents contents;
    switch (native::entryType(file, std::numeric_limits<qint64>::max())) {
        case native::BoundedRead::Result::Missing:
            contents.problem = QStringLiteral("it does not exist");
            return contents;
        case native::BoundedRead::Result::NotRegular:
            contents.problem = QStringLiteral("it is not a file");
            return contents;
        case native::BoundedRead::Result::Read:
        case native::BoundedRead::Result::TooLarge:
        case native::BoundedRead::Result::Failed:
            break;
    }
    const OwnConnection copy(file, OwnConnection::Leaves::Nothing);
    if (!copy.problem().isEmpty()) {
        contents.problem = copy.problem();
        return contents;
    }
    try {
        examine(copy.database(), contents);
    } catch (const HistoryProblem& problem) {
        contents.problem = problem.reason;
    }
    return contents;
}

HistoryCopyContents countHistoryCopy(const QString& file) {
    HistoryCopyContents contents;
    const OwnConnection copy(file, OwnConnection::Leaves::Nothing);
    contents.problem = copy.problem();
    try {
        if (contents.problem.isEmpty())
            count(copy.database(), contents);
    } catch (const HistoryProblem& problem) {
        contents.problem = problem.reason;
    }
    return contents;
}

QString whyNotAHistoryCopy(const QString& file) {
    return examineHistoryCopy(file).problem;
}

QString copyHistoryFile(const QString& file, const QString& target) {
    const OwnConnection copy(file, OwnConnection::Leaves::Nothing);
    if (!copy.problem().isEmpty())
        return copy.problem();
    return vacuumInto(copy.database(), target);
}

QString beforeRestorePath(const QString& path, const QDateTime& when) {
    const QString stamp = path + QStringLiteral(".before-restore-") +
                          when.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString aside = stamp;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = stamp + QStringLiteral("-%1").arg(n);
    return aside;
}

}  // namespace marvek::history
