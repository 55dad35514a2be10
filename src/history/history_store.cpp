// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

#include "campaign/campaign_file.h"
#include "form/line_file.h"
#include "form/marvek_car.h"
#include "form/text_array.h"
#include "form/text_rules.h"
#include "history/history_schema.h"
#include "history/scenario_tallies.h"

namespace marvek::history {

namespace {

// A statement that failed; caught where its transaction began.
struct SqlFailure {
    QSqlError error;
};

// Prepares, binds and executes one statement, and turns a failure in preparing or executing it
// into SqlFailure, so callers run statements in sequence without checking each one. The values
// fill the question marks by position, so their order must follow the text of the statement.
QSqlQuery run(const QSqlDatabase& database, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(database);
    // The setting counts only for queries executed after it, so it stands before exec. The readers
    // here step with next() alone, and Qt then need not cache the rows already passed.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw SqlFailure{query.lastError()};
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw SqlFailure{query.lastError()};
    return query;
}

// Makes an error of the program's own in the shape of a driver's error. The type UnknownError is
// what makes isValid() true, and the reason goes into the database text, which reasonOf looks at
// first. Without a code, isDamage reads it as 0 and leaves the file where it is.
QSqlError problem(const QString& why, const QString& code = QString()) {
    return QSqlError(QString(), why, QSqlError::UnknownError, code);
}

constexpr int sqliteCorrupt = 11;
constexpr int sqliteNotADatabase = 26;
// Given to a failed quick_check, which SQLite reports as an ordinary row and not as an error. With
// this code isDamage treats the finding like a corruption error from the driver.
const QString corruptCode = QString::number(sqliteCorrupt);

// Only a damaged file is set aside; a locked, read-only or full one is left as it is.
bool isDamage(const QSqlError& error) {
    // SQLite keeps the primary result code in the low eight bits of an extended one: 267 is 11 +
    // 256, and 267 & 0xff gives 11, so the extended forms of corruption count as damage too. A
    // missing code reads as 0 and is no damage.
    const int primary = error.nativeErrorCode().toInt() & 0xff;
    return primary == sqliteCorrupt || primary == sqliteNotADatabase;
}

// SQLite's integrity report, on one line.
QString integrityProblem(const QString& report) {
    // Heading lines that begin with asterisks are dropped and the rest joined: "*** in database
    // main ***" followed by "Page 3 is never used" becomes "its integrity check failed: Page 3 is
    // never used".
    QStringList lines = report.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("***")); });
    return QStringLiteral("its integrity check failed: ") + lines.join(QStringLiteral("; "));
}

QString reasonOf(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

// The local date and time with its offset, to the millisecond.
QString now() {
    // The value is converted to a fixed offset because Qt writes no offset for a plain local time.
    // At two hours east the text ends in "+02:00"; at offset zero Qt writes "Z" instead, and
    // timeFrom then takes its general path.
    const QDateTime local = QDateTime::currentDateTime();
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// The times as this program writes them, "2026-05-01T20:15:02.125+02:00", read without the
// general parser, which cost most of reading a long history; anything else through it.
QDateTime timeFrom(const QVariant& value) {
    const QString text = value.toString();
    // Reads `count` decimal digits starting at `from` and reports false at the first character
    // that is not one. It does no bounds check of its own, so the length of the text must be
    // tested before it is called.
    const auto digits = [&text](qsizetype from, qsizetype count, int& number) {
        number = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            number = number * 10 + (c - u'0');
        }
        return true;
    };
    int year, month, day, hour, minute, second, millisecond, offsetHours, offsetMinutes;
    // The length test comes first, and the short circuit keeps the indexes after it inside the
    // text. The numbers above start out unset; they are used only once each call of digits has
    // succeeded and so written its own.
    if (text.size() == 29 && text[4] == u'-' && text[7] == u'-' && text[10] == u'T' &&
        text[13] == u':' && text[16] == u':' && text[19] == u'.' &&
        (text[23] == u'+' || text[23] == u'-') && text[26] == u':' && digits(0, 4, year) &&
        digits(5, 2, month) && digits(8, 2, day) && digits(11, 2, hour) && digits(14, 2, minute) &&
        digits(17, 2, second) && digits(20, 3, millisecond) && digits(24, 2, offsetHours) &&
        digits(27, 2, offsetMinutes)) {
        // The sign applies to hours and minutes together: "+02:00" gives 7200 seconds, "-03:30"
        // gives -(10800 + 1800) = -12600.
        const int offset = (text[23] == u'-' ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
        const QDateTime time(QDate(year, month, day), QTime(hour, minute, second, millisecond),
                             Qt::OffsetFromUTC, offset);
        // Digits in the right places can still name no real time, such as month 13. Those fall
        // through to the general parser, as does a null column, whose empty text ends as an
        // invalid QDateTime.
        if (time.isValid())
            return time;
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// The checkpoint reads and rewrites whole rows by position with this list, so a column added to
// the table must be added here and to the count below, or undo loses its value. The id is among
// them: a restored campaign keeps its number, and the battles and replaced_by that refer to it
// still fit.
const QString campaignColumns = QStringLiteral(
    "id, player, game, type, difficulty, started, ended, war_outcome, final_score, "
    "hall_of_fame_row, state, replaced_by");
constexpr int campaignColumnCount = 12;
// battleRecorded binds its values in exactly this order, and the checkpoint copies rows with it.
// "order" is quoted because it is an SQL keyword.
const QString battleColumns = QStringLiteral(
    "campaign, \"order\", battle, scenario_number, scenario, outcome, points, campaign_score, "
    "war_phase, medals, second_medals, england, russia, usa, recorded, battles_after, "
    "retreats_after");
constexpr int battleColumnCount = 17;

// For 3 gives "?, ?, ?"; for 0 an empty text.
QString placeholders(int count) {
    QString marks;
    for (int i = 0; i < count; ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return marks;
}

// currentCampaign compares stored text with these two, so they must stay equal to the 'open' and
// 'ended' written out in the UPDATE and INSERT statements below.
const QString openState = QStringLiteral("open");
const QString endedState = QStringLiteral("ended");

// Searches the states for the one whose stateName is the stored text. A text that matches none is
// shown as an open campaign.
CampaignState stateFrom(const QString& text) {
    for (CampaignState state : {CampaignState::Open, CampaignState::Ended, CampaignState::Entered,
                                CampaignState::Abandoned, CampaignState::Replaced}) {
        if (text == stateName(state))
            return state;
    }
    return CampaignState::Open;
}

// Whether two identities name the same campaign once sav.dat holds them: a line break pasted
// into the name is saved, and read back, as a blank.
QString asSaved(const QString& text) {
    return decodeLine(encodeLine(text));
}

// Both sides go through asSaved because one may hold the text as it was entered and the other as
// it was read back from sav.dat. Compared raw, a name with a line break would look like another
// campaign after a restart.
bool sameCampaign(const CampaignIdentity& a, const CampaignIdentity& b) {
    return asSaved(a.player) == asSaved(b.player) && asSaved(a.game) == asSaved(b.game) &&
           asSaved(a.type) == asSaved(b.type) && asSaved(a.difficulty) == asSaved(b.difficulty);
}

struct StoredCampaign {
    qint64 id = 0;
    CampaignIdentity identity;
    QString state;
};

// The latest campaign is the one with the highest id, not the one with the latest date, so a clock
// set back does not change which one it is.
std::optional<StoredCampaign> latestCampaign(const QSqlDatabase& database) {
    QSqlQuery query =
        run(database, QStringLiteral("SELECT id, player, game, type, difficulty, "
                                     "state FROM campaigns ORDER BY id DESC LIMIT 1"));
    if (!query.next())
        return std::nullopt;
    return StoredCampaign{query.value(0).toLongLong(),
                          {query.value(1).toString(), query.value(2).toString(),
                           query.value(3).toString(), query.value(4).toString()},
                          query.value(5).toString()};
}

// The campaign the window runs: the latest one while it is open or ended. Every other
// campaign is done with and no action changes it.
std::optional<StoredCampaign> currentCampaign(const QSqlDatabase& database) {
    std::optional<StoredCampaign> latest = latestCampaign(database);
    if (latest && (latest->state == openState || latest->state == endedState))
        return latest;
    return std::nullopt;
}

// The actions that end, enter or abandon a campaign look it up here. When the identity is not the
// one running they get nothing and change no row.
std::optional<StoredCampaign> currentCampaignOf(const QSqlDatabase& database,
                                                const CampaignIdentity& identity) {
    std::optional<StoredCampaign> current = currentCampaign(database);
    if (current && sameCampaign(current->identity, identity))
        return current;
    return std::nullopt;
}

// What sav.dat holds of a campaign, for bringing the history in line with it.
struct SavedCampaign {
    CampaignIdentity identity;
    double battles = 0;
    double retreats = 0;
    bool missing = true;
    QDateTime written;
};

// Picks the few slots of sav.dat the reconciliation needs. The order of the identity is player,
// game, type, difficulty, and the type stands apart from the others, in slot 30. The file's
// modification time is taken only when the file exists; otherwise `written` stays invalid and
// `missing` must be looked at first.
SavedCampaign readSavedCampaign(const QString& directory) {
    const QString path = QDir(directory).filePath(campaignFileName);
    const LineFileRead read = readLineFile(path, savdatSize);
    TextArray slots(savdatSize);
    slots.load(read.lines, &blankCampaignSlot);
    SavedCampaign saved;
    saved.identity = {slots(1), slots(2), slots(30), slots(3)};
    saved.battles = lenientNumber(slots(5));
    saved.retreats = lenientNumber(slots(12));
    saved.missing = read.missing;
    if (!read.missing)
        saved.written = QFileInfo(path).lastModified();
    return saved;
}

// The last battle of a campaign, or none.
struct LastBattle {
    int order = 0;
    double battles = 0;
    double retreats = 0;
    QDateTime recorded;
};

// Reads the row with the highest order together with the battle and retreat counts as they stood
// after it, which are what the reconciliation compares with sav.dat.
std::optional<LastBattle> lastBattle(const QSqlDatabase& database, qint64 campaign) {
    QSqlQuery query =
        run(database,
            QStringLiteral("SELECT \"order\", battles_after, retreats_after, recorded FROM battles "
                           "WHERE campaign = ? ORDER BY \"order\" DESC LIMIT 1"),
            {campaign});
    if (!query.next())
        return std::nullopt;
    return LastBattle{query.value(0).toInt(), query.value(1).toDouble(), query.value(2).toDouble(),
                      timeFrom(query.value(3))};
}

// Callers pass the last battle only. Taking rows from the end keeps the orders without a gap, and
// battleRecorded, which counts on from the highest, gives the number out again.
void dropBattle(const QSqlDatabase& database, qint64 campaign, int order) {
    run(database, QStringLiteral("DELETE FROM battles WHERE campaign = ? AND \"order\" = ?"),
        {campaign, order});
}

// A crash between the two writes of an action leaves the history at most that action ahead
// of sav.dat (the history is written first). Only the latest campaign can be concerned.
void reconcileWithSavedCampaign(const QSqlDatabase& database, const SavedCampaign& saved) {
    const std::optional<StoredCampaign> latest = latestCampaign(database);
    if (!latest || latest->state == QLatin1String("replaced"))
        return;
    // An empty player means that sav.dat holds no campaign, so the identities are not compared
    // then.
    const bool savedHoldsIt =
        !saved.identity.player.isEmpty() && sameCampaign(saved.identity, latest->identity);
    if (savedHoldsIt) {
        // Battles beyond the counts sav.dat holds never reached it.
        while (const std::optional<LastBattle> last = lastBattle(database, latest->id)) {
            // Either count being ahead is enough, since a retreat raises a different count than a
            // battle. With 7 battles and 1 retreat in sav.dat, a row that stands at 8 and 1 is
            // dropped, and the one before it at 7 and 1 ends the loop.
            if (last->battles <= saved.battles && last->retreats <= saved.retreats)
                break;
            dropBattle(database, latest->id, last->order);
        }
        // sav.dat still holds the campaign running: the window shows it so, and an ending,
        // entry or deletion that did not reach the files did not happen.
        if (latest->state != openState) {
            run(database,
                QStringLiteral("UPDATE campaigns SET state = 'open', war_outcome = NULL, "
                               "final_score = NULL, hall_of_fame_row = NULL WHERE id = ?"),
                {latest->id});
        }
    } else if (latest->state == openState && (saved.missing || saved.identity.player.isEmpty())) {
        // sav.dat holds no campaign: the battles recorded after it was last written never
        // reached it (the first battle of a campaign, say). Earlier ones did, before a
        // deletion or an entry the history did not learn of.
        while (const std::optional<LastBattle> last = lastBattle(database, latest->id)) {
            // The history is written first, so a battle that did reach sav.dat was recorded no
            // later than the file was written, and an equal time counts as reached. With no file
            // at all there is no time to compare, and every battle of the campaign goes.
            if (!saved.missing && last->recorded <= saved.written)
                break;
            dropBattle(database, latest->id, last->order);
        }
    }
    // Reached also when neither branch above applied, for instance when sav.dat names another
    // campaign. The campaign stays as it is then, provided it has a battle.
    if (!lastBattle(database, latest->id)) {
        // A campaign begins with its first battle: without one it never began, and the one it
        // replaced runs on.
        run(database, QStringLiteral("DELETE FROM campaigns WHERE id = ?"), {latest->id});
        run(database,
            QStringLiteral("UPDATE campaigns SET state = 'open', replaced_by = NULL "
                           "WHERE replaced_by = ?"),
            {latest->id});
    }
}

// Undo's copy of the campaigns one action can change: those from `from` on.
struct HistoryCheckpoint final : CampaignHistory::Checkpoint {
    // The first campaign id covered. restore deletes everything from this id on before it puts the
    // rows back, so the two lists must hold all that stood there when the copy was taken; empty
    // lists mean that nothing did.
    qint64 from = 0;
    std::vector<QVariantList> campaigns;
    std::vector<QVariantList> battles;
};

// Copies the values as they come from the driver, so a NULL stays a null value and is bound as
// NULL again on restoring.
std::vector<QVariantList> rowsOf(QSqlQuery& query, int columns) {
    std::vector<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(query.value(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The positions are those of battleRecordColumns, so both must change together. A retreat has NULL
// in the battle column and gets an empty battle number.
BattleRecord battleFrom(const QSqlQuery& query) {
    BattleRecord battle;
    battle.campaign = query.value(0).toLongLong();
    battle.order = query.value(1).toInt();
    battle.battle = query.value(2).isNull() ? QString() : numberText(query.value(2).toDouble());
    battle.scenarioNumber = query.value(3).toInt();
    battle.scenario = query.value(4).toString();
    battle.outcome = query.value(5).toString();
    battle.points = query.value(6).toDouble();
    battle.campaignScore = query.value(7).toDouble();
    battle.warPhase = query.value(8).toString();
    battle.medals = query.value(9).toInt();
    battle.secondMedals = query.value(10).toInt();
    battle.england = query.value(11).toDouble();
    battle.russia = query.value(12).toDouble();
    battle.usa = query.value(13).toDouble();
    battle.recorded = timeFrom(query.value(14));
    return battle;
}

// The first 15 of battleColumns, in the same order, without the two counts that serve only the
// reconciliation.
const QString battleRecordColumns = QStringLiteral(
    "campaign, \"order\", battle, scenario_number, scenario, outcome, points, campaign_score, "
    "war_phase, medals, second_medals, england, russia, usa, recorded");

std::vector<BattleRecord> battlesFrom(QSqlQuery& query) {
    std::vector<BattleRecord> battles;
    while (query.next())
        battles.push_back(battleFrom(query));
    return battles;
}

int wholeCount(const QString& text) {
    return static_cast<int>(wholePart(lenientNumber(text)));
}

}  // namespace

// The connection, its lazy opening and its faults.
class HistoryStore::Database {
public:
    // Nothing is opened here; the first read or write does that. Qt keeps connections in one
    // registry by name, so each object takes a name with a number of its own and two stores do not
    // share a connection.
    Database(HistoryStore& owner, QString directory, Warning warn, Access access)
        : owner_(owner),
          directory_(std::move(directory)),
          warn_(std::move(warn)),
          access_(access),
          connectionName_(QStringLiteral("marvek-history-%1").arg(nextConnection++)) {}

    ~Database() { closeConnection(); }

    QString path() const { return QDir(directory_).filePath(historyFileName); }
    const QString& disabledReason() const { return disabledReason_; }

    // Opens on first use and remembers the outcome. A store once disabled stays so for its
    // lifetime, and later calls return at once without trying the file again. Only a recording
    // store may put a damaged file aside; a reading one reports the damage and leaves the file in
    // place.
    bool ensureOpen() {
        if (status_ == Status::Open)
            return true;
        if (status_ == Status::Disabled)
            return false;
        const QSqlError error = openFile();
        if (!error.isValid()) {
            status_ = Status::Open;
            return true;
        }
        if (isDamage(error) && access_ == Access::Record)
            return renew(error);
        disable(error);
        return false;
    }

    // Runs `work` as one transaction. A damaged database is set aside and the work done on
    // the new one; any other failure disables the history.
    bool transact(const std::function<void(const QSqlDatabase&)>& work) {
        // A second round is needed only after renew has put a new file in place. `work` can
        // therefore run twice and must not leave anything behind in its captures that a second run
        // would count double.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!ensureOpen())
                return false;
            const QSqlDatabase database = connection();
            try {
                // IMMEDIATE takes the write lock at the start, so a database held by another
                // program fails here, after the busy timeout, and not halfway through the work.
                run(database, QStringLiteral("BEGIN IMMEDIATE"));
                try {
                    work(database);
                    run(database, QStringLiteral("COMMIT"));
                } catch (const SqlFailure&) {
                    // Executed directly and not through run, so that a failing ROLLBACK does not
                    // throw and take the place of the error that caused it.
                    QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
                    throw;
                }
                // Sent only after COMMIT, so whoever reads the history in answer finds the new
                // state. It is sent for every completed transaction, also one whose work found no
                // campaign to change.
                Q_EMIT owner_.changed();
                return true;
            } catch (const SqlFailure& failure) {
                // Only the first attempt may renew. If the new file reports damage as well, the
                // history is disabled instead of files being set aside over and over.
                if (attempt == 0 && isDamage(failure.error)) {
                    if (!renew(failure.error))
                        return false;
                    continue;
                }
                disable(failure.error);
                return false;
            }
        }
        return false;
    }

    // Whether there is a history yet: reading creates none.
    // Reading without a database is finding it empty, except for a read of an existing
    // history only, where it is the problem to report.
    bool absent() const {
        // The status is asked too: once the database is open, it counts as present whatever
        // becomes of the file's name.
        return access_ == Access::Record && status_ == Status::Closed && !QFileInfo::exists(path());
    }

    // Runs `work` on the database outside any write; nothing happens while it is disabled or while
    // there is no database yet.
    bool read(const std::function<void(const QSqlDatabase&)>& work) {
        // The test for absence must come before ensureOpen, because opening a recording store
        // creates the file.
        if (absent() || !ensureOpen())
            return false;
        try {
            work(connection());
            return true;
        } catch (const SqlFailure& failure) {
            // The read is not repeated on the new history. The caller gets false and keeps what it
            // had, and the changed signal sent by renew is its cue to read again.
            if (isDamage(failure.error) && access_ == Access::Record)
                renew(failure.error);
            else
                disable(failure.error);
            return false;
        }
    }

private:
    enum class Status { Closed, Open, Disabled };

    // The false keeps Qt from opening the connection as a side effect of asking for it; opening is
    // left to openFile, which sets the options first.
    QSqlDatabase connection() const { return QSqlDatabase::database(connectionName_, false); }

    // Opens the file and makes it ready for use, returning an invalid error on success. A
    // recording store goes on through journal, integrity check, schema and reconciliation, in that
    // order: no table is touched before the file has passed its check, and the reconciliation
    // relies on the current schema.
    QSqlError openFile() {
        const bool readOnly = access_ == Access::ReadOnly;
        // Tested beforehand so that the report says plainly that there is no history, where SQLite
        // would only say that it cannot open the file.
        if (readOnly && !QFileInfo::exists(path()))
            return problem(QStringLiteral("there is no history: %1 does not exist").arg(path()));
        {
            QSqlDatabase database =
                QSqlDatabase::contains(connectionName_)
                    ? connection()
                    : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
            if (!database.isValid())
                return problem(QStringLiteral("the SQLite driver of Qt SQL is not installed"));
            database.setDatabaseName(path());
            // Another program holding the database must not freeze the window for long.
            database.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;"
                                                                 "QSQLITE_BUSY_TIMEOUT=2000")
                                                : QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
            if (!database.open())
                return database.lastError();
        }
        try {
            const QSqlDatabase database = connection();
            // A reading connection stops inside this block: it sets no journal, migrates nothing
            // and does not reconcile, since each of those would write to the file.
            if (readOnly) {
                QSqlQuery version = run(database, QStringLiteral("PRAGMA user_version"));
                if (!version.next() || version.value(0).toInt() < 1)
                    return problem(QStringLiteral("there is no history in %1").arg(path()));
                if (version.value(0).toInt() > currentSchemaVersion)
                    return problem(QStringLiteral("%1 was made by a newer version of the program")
                                       .arg(path()));
                return {};
            }
            QSqlQuery journal = run(database, QStringLiteral("PRAGMA journal_mode = WAL"));
            if (!journal.next() ||
                journal.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
                return problem(QStringLiteral("its journal cannot be kept beside it"));
            journal.finish();
            // With a write-ahead log, FULL syncs the log at each commit, where NORMAL may lose the
            // last commits in a power cut. The reconciliation assumes that the history is ahead of
            // sav.dat and not behind it, and that depends on this.
            run(database, QStringLiteral("PRAGMA synchronous = FULL"));
            run(database, QStringLiteral("PRAGMA foreign_keys = ON"));
            // The 1 stops the check at the first problem found; one is enough to set the file
            // aside. A sound database answers with the single row "ok".
            QSqlQuery check = run(database, QStringLiteral("PRAGMA quick_check(1)"));
            if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
                return problem(integrityProblem(check.value(0).toString()), corruptCode);
            check.finish();
            if (const QSqlError error = migrateSchema(database); error.isValid())
                return error;
            const SavedCampaign saved = readSavedCampaign(directory_);
            // The rows dropped and the state changed belong together: a crash in between leaves
            // the history as it was, and the next start reconciles it afresh.
            run(database, QStringLiteral("BEGIN IMMEDIATE"));
            try {
                reconcileWithSavedCampaign(database, saved);
                run(database, QStringLiteral("COMMIT"));
            } catch (const SqlFailure&) {
                QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
                throw;
            }
        } catch (const SqlFailure& failure) {
            return failure.error;
        }
        return {};
    }

    void closeConnection() {
        if (!QSqlDatabase::contains(connectionName_))
            return;
        {
            // This handle lives in a block of its own because Qt complains when removeDatabase is
            // called while a QSqlDatabase for that name still exists.
            QSqlDatabase database = connection();
            database.close();
        }
        QSqlDatabase::removeDatabase(connectionName_);
    }

    // Moves the damaged file (and its journal) aside under a name of its own and begins a
    // new history; false when that cannot be done either.
    bool renew(const QSqlError& damage) {
        // The connection is closed before the renaming, since Windows refuses to rename a file
        // that is held open and the journal files belong to the open database.
        closeConnection();
        status_ = Status::Closed;
        QString aside;
        if (const QString trouble = setAside(aside); !trouble.isEmpty()) {
            disable(problem(QStringLiteral("%1; it could not be renamed aside: %2")
                                .arg(reasonOf(damage), trouble)));
            return false;
        }
        // openFile creates the missing file, builds its tables and reconciles it, which finds no
        // campaign to compare. An error here disables the history, even when it is damage again,
        // so renew does not call itself.
        const QSqlError error = openFile();
        if (error.isValid()) {
            disable(error);
            return false;
        }
        status_ = Status::Open;
        warnOnce(QStringLiteral("THE CAMPAIGN HISTORY %1 WAS DAMAGED (%2). IT HAS BEEN KEPT AS %3 "
                                "AND A NEW HISTORY BEGUN.")
                     .arg(QDir::toNativeSeparators(path()), reasonOf(damage),
                          QDir::toNativeSeparators(aside)));
        // Whatever was shown came from the old file, so the windows are told even though no action
        // was recorded.
        Q_EMIT owner_.changed();
        return true;
    }

    // Returns an empty text on success and the reason otherwise. `aside` receives the new name,
    // which the warning shows to the user.
    QString setAside(QString& aside) const {
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
        aside = path() + QStringLiteral(".damaged-") + stamp;
        // Two damaged files within one second would get the same stamp. The second takes "-2" at
        // its end, the next "-3", and an earlier copy is not overwritten.
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = path() + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
        // The database goes first: if it cannot be renamed, nothing else has been moved, and it
        // still has its journal beside it.
        if (QFile file(path()); !file.rename(aside))
            return file.errorString();
        // The journal belongs with the file it was kept for.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            const QString companion = path() + QLatin1String(suffix);
            if (QFileInfo::exists(companion))
                QFile::rename(companion, aside + QLatin1String(suffix));
        }
        return {};
    }

    // The reason is kept as well as shown, because the export reports it as its result. A reading
    // store gives no warning, so that result is the only place where its failure appears.
    void disable(const QSqlError& error) {
        closeConnection();
        status_ = Status::Disabled;
        disabledReason_ = reasonOf(error);
        if (access_ == Access::Record)
            warnOnce(QStringLiteral("THE CAMPAIGN HISTORY %1 CANNOT BE USED (%2). IT RECORDS "
                                    "NOTHING MORE UNTIL THE NEXT START; THE CAMPAIGN AND THE HALL "
                                    "OF FAME ARE SAVED AS ALWAYS.")
                         .arg(QDir::toNativeSeparators(path()), disabledReason_));
    }

    // One message for the lifetime of the store: after the warning of a damaged file, a later
    // disabling is not announced. The flag is set before the call, so a warning raised from inside
    // the callback does not start another.
    void warnOnce(const QString& message) {
        if (warned_ || !warn_)
            return;
        warned_ = true;
        warn_(message);
    }

    // Shared by all stores in the process and atomic, so stores made on different threads still
    // get different numbers.
    static inline std::atomic<int> nextConnection{0};

    HistoryStore& owner_;
    QString directory_;
    Warning warn_;
    Access access_;
    QString connectionName_;
    Status status_ = Status::Closed;
    bool warned_ = false;
    QString disabledReason_;
};

HistoryStore::HistoryStore(QString directory, Warning warn, Access access)
    : database_(std::make_unique<Database>(*this, std::move(directory), std::move(warn), access)) {}

HistoryStore::~HistoryStore() = default;

QString HistoryStore::databasePath() const {
    return database_->path();
}

bool HistoryStore::open() {
    return database_->ensureOpen();
}

// Returns false without creating anything when a recording store has no file yet, where open()
// would begin a new history.
bool HistoryStore::openIfPresent() {
    return !database_->absent() && database_->ensureOpen();
}

std::vector<CampaignRecord> HistoryStore::campaigns() const {
    std::vector<CampaignRecord> campaigns;
    database_->read([&](const QSqlDatabase& database) {
        // A retreat has NULL in the battle column, and count() passes over NULL: five rows, two of
        // them retreats, give 3 battles and 5 - 3 = 2 retreats. The LEFT JOIN keeps a campaign
        // without battles, with 0 for both.
        QSqlQuery query = run(
            database,
            QStringLiteral("SELECT c.id, c.player, c.game, c.type, c.difficulty, c.started, "
                           "c.ended, c.war_outcome, c.final_score, c.hall_of_fame_row, c.state, "
                           "count(b.battle), count(b.\"order\") - count(b.battle) "
                           "FROM campaigns c LEFT JOIN battles b ON b.campaign = c.id "
                           "GROUP BY c.id ORDER BY c.id"));
        while (query.next()) {
            CampaignRecord campaign;
            campaign.id = query.value(0).toLongLong();
            campaign.player = query.value(1).toString();
            campaign.game = query.value(2).toString();
            campaign.type = query.value(3).toString();
            campaign.difficulty = query.value(4).toString();
            campaign.started = timeFrom(query.value(5));
            campaign.ended = timeFrom(query.value(6));
            campaign.warOutcome = query.value(7).toString();
            // NULL means that no score was recorded, which must stay distinct from a score of 0;
            // the field is then left as it was made. The row in the hall of fame is treated the
            // same way.
            if (!query.value(8).isNull())
                campaign.finalScore = query.value(8).toDouble();
            if (!query.value(9).isNull())
                campaign.hallOfFameRow = query.value(9).toInt();
            campaign.state = stateFrom(query.value(10).toString());
            campaign.battles = query.value(11).toInt();
            campaign.retreats = query.value(12).toInt();
            campaigns.push_back(std::move(campaign));
        }
    });
    return campaigns;
}

std::vector<BattleRecord> HistoryStore::battles(qint64 campaign) const {
    std::vector<BattleRecord> battles;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query = run(database,
                              QStringLiteral("SELECT %1 FROM battles WHERE campaign = ? "
                                             "ORDER BY \"order\"")
                                  .arg(battleRecordColumns),
                              {campaign});
        battles = battlesFrom(query);
    });
    return battles;
}

std::vector<BattleRecord> HistoryStore::allBattles() const {
    std::vector<BattleRecord> battles;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query =
            run(database, QStringLiteral("SELECT %1 FROM battles ORDER BY campaign, \"order\"")
                              .arg(battleRecordColumns));
        battles = battlesFrom(query);
    });
    return battles;
}

// Gives nothing both when no campaign is open or ended and when the history cannot be read.
std::optional<qint64> HistoryStore::runningCampaign() const {
    std::optional<qint64> running;
    database_->read([&](const QSqlDatabase& database) {
        if (const std::optional<StoredCampaign> current = currentCampaign(database))
            running = current->id;
    });
    return running;
}

ScenarioTallies HistoryStore::scenarioTallies() const {
    // The starting value is what a missing or unreadable history yields: the game's tables with
    // nothing counted.
    ScenarioTallies tallies{gameTables(), {}, {}};
    database_->read([&](const QSqlDatabase& database) {
        std::optional<ScenarioTallies> read = readScenarioTallies(database);
        if (!read)
            throw SqlFailure{QSqlQuery(database).lastError()};
        tallies = std::move(*read);
    });
    return tallies;
}

ExportResult HistoryStore::exportCsv(const QString& directory) const {
    // If these reads fail, the statistics are made from empty data, but no file is written from
    // them: the overload called here returns the reason before it writes.
    return exportCsv(directory, scenarioStatistics(scenarioTallies(), campaigns()));
}

ExportResult HistoryStore::exportCsv(const QString& directory,
                                     const ScenarioStatisticsTable& statistics) const {
    std::vector<CampaignRecord> all = campaigns();
    std::vector<BattleRecord> battles = allBattles();
    // Looked at after the reads, because they open the database and a failure disables it. Without
    // this test, a history that could not be read would be exported as an empty one.
    if (!database_->disabledReason().isEmpty())
        return {database_->disabledReason()};
    return writeHistoryCsv(all, battles, statistics, directory);
}

void HistoryStore::battleRecorded(const RecordedBattle& battle) {
    // Taken once, outside the transaction, so that a repeated attempt on a new file keeps the time
    // of the battle, and the campaign and its battle carry the same one.
    const QString recorded = now();
    database_->transact([&](const QSqlDatabase& database) {
        // The battle goes to the current campaign if the identity agrees; otherwise it begins a
        // new one. A campaign entered or abandoned is no longer current, so the next battle under
        // the same name and settings begins a new campaign too.
        const std::optional<StoredCampaign> current = currentCampaign(database);
        qint64 campaign = 0;
        if (current && sameCampaign(current->identity, battle.campaign)) {
            campaign = current->id;
            // A battle after an ending that never reached the files takes the campaign on.
            run(database,
                QStringLiteral("UPDATE campaigns SET ended = ?, state = 'open', war_outcome = "
                               "NULL, final_score = NULL WHERE id = ?"),
                {recorded, campaign});
        } else {
            const CampaignIdentity& identity = battle.campaign;
            QSqlQuery insert =
                run(database,
                    QStringLiteral("INSERT INTO campaigns (player, game, type, difficulty, "
                                   "started, ended, state) VALUES (?, ?, ?, ?, ?, ?, 'open')"),
                    {identity.player, identity.game, identity.type, identity.difficulty, recorded,
                     recorded});
            campaign = insert.lastInsertId().toLongLong();
            // Only a campaign still open is marked as replaced. One that had ended keeps its
            // outcome and score and stays ended. The new row is inserted first because its id is
            // what replaced_by has to hold.
            if (current && current->state == openState) {
                run(database,
                    QStringLiteral("UPDATE campaigns SET state = 'replaced', replaced_by = ? "
                                   "WHERE id = ?"),
                    {campaign, current->id});
            }
        }
        // Orders count from 1 within each campaign: coalesce turns the NULL of an empty campaign
        // into 0, so the first battle gets 1, and after orders 1, 2 and 3 the next gets 4.
        QSqlQuery next = run(database,
                             QStringLiteral("SELECT coalesce(max(\"order\"), 0) + 1 FROM battles "
                                            "WHERE campaign = ?"),
                             {campaign});
        next.next();
        const int order = next.value(0).toInt();
        next.finish();
        // A retreat is stored with NULL as its battle number and 0 points, whatever points were
        // passed. The last two values are the campaign's counts after this battle, which the next
        // opening compares with sav.dat to see whether the battle got there.
        run(database,
            QStringLiteral("INSERT INTO battles (%1) VALUES (%2)")
                .arg(battleColumns, placeholders(battleColumnCount)),
            {campaign, order, battle.retreat ? QVariant() : QVariant(lenientNumber(battle.battles)),
             wholeCount(battle.scenarioNumber), battle.scenario, battle.outcome,
             battle.retreat ? 0 : battle.points, lenientNumber(battle.campaignScore),
             battle.warPhase, wholeCount(battle.medals), wholeCount(battle.secondMedals),
             lenientNumber(battle.england), lenientNumber(battle.russia), lenientNumber(battle.usa),
             recorded, lenientNumber(battle.battles), lenientNumber(battle.retreats)});
    });
}

void HistoryStore::campaignEnded(const EndedCampaign& ended) {
    database_->transact([&](const QSqlDatabase& database) {
        if (const auto current = currentCampaignOf(database, ended.campaign)) {
            // An empty final score is stored as NULL and not as 0. The `ended` time is not set
            // here: battleRecorded moves it along with each battle, so it already holds the time
            // of the last one.
            run(database,
                QStringLiteral("UPDATE campaigns SET state = 'ended', war_outcome = ?, "
                               "final_score = ? WHERE id = ?"),
                {ended.warOutcome,
                 ended.finalScore.isEmpty() ? QVariant()
                                            : QVariant(lenientNumber(ended.finalScore)),
                 current->id});
        }
    });
}

void HistoryStore::campaignEntered(const CampaignIdentity& campaign, std::optional<int> row) {
    database_->transact([&](const QSqlDatabase& database) {
        if (const auto current = currentCampaignOf(database, campaign)) {
            // Leaving the states 'open' and 'ended' takes the campaign out of reach of later
            // actions. An entry without a row is stored as NULL.
            run(database,
                QStringLiteral("UPDATE campaigns SET state = 'entered', hall_of_fame_row = ? "
                               "WHERE id = ?"),
                {row ? QVariant(*row) : QVariant(), current->id});
        }
    });
}

void HistoryStore::campaignAbandoned(const CampaignIdentity& campaign) {
    database_->transact([&](const QSqlDatabase& database) {
        // Only the state changes, so a campaign that had ended before it was abandoned keeps its
        // war outcome and final score.
        if (const auto current = currentCampaignOf(database, campaign))
            run(database, QStringLiteral("UPDATE campaigns SET state = 'abandoned' WHERE id = ?"),
                {current->id});
    });
}

// Copies the campaigns from one id on, with their battles. With `since` it starts at the same id
// as that earlier copy, so the states before and after an action cover the same range and either
// can be restored in place of the other. It returns null if the history cannot be read.
std::shared_ptr<const CampaignHistory::Checkpoint> HistoryStore::checkpoint(
    const Checkpoint* since) {
    auto taken = std::make_shared<HistoryCheckpoint>();
    // Before the first action of a new history: nothing from the first campaign on.
    if (database_->absent()) {
        if (const auto* before = dynamic_cast<const HistoryCheckpoint*>(since))
            taken->from = before->from;
        else
            taken->from = 1;
        // Returned without opening the database, so that taking a copy does not create the file.
        // The lists are empty and restoring deletes from the start id on, which undoes the first
        // battle of a new history entirely.
        return taken;
    }
    const bool read = database_->read([&](const QSqlDatabase& database) {
        if (const auto* before = dynamic_cast<const HistoryCheckpoint*>(since)) {
            taken->from = before->from;
        } else if (const std::optional<StoredCampaign> current = currentCampaign(database)) {
            // An action changes the current campaign or adds one after it, so this id covers both.
            // If campaign 4 is open and a battle begins campaign 5, restoring from 4 removes both
            // and puts 4 back as open.
            taken->from = current->id;
        } else {
            // With no current campaign, the action can only add one. If the highest id is 4 the
            // copy starts at 5 and is empty, and restoring it removes what the action added.
            QSqlQuery next =
                run(database, QStringLiteral("SELECT coalesce(max(id), 0) + 1 FROM campaigns"));
            next.next();
            taken->from = next.value(0).toLongLong();
        }
        QSqlQuery campaigns =
            run(database,
                QStringLiteral("SELECT %1 FROM campaigns WHERE id >= ? ORDER BY id")
                    .arg(campaignColumns),
                {taken->from});
        taken->campaigns = rowsOf(campaigns, campaignColumnCount);
        QSqlQuery battles = run(database,
                                QStringLiteral("SELECT %1 FROM battles WHERE campaign >= ? "
                                               "ORDER BY campaign, \"order\"")
                                    .arg(battleColumns),
                                {taken->from});
        taken->battles = rowsOf(battles, battleColumnCount);
    });
    if (!read)
        return nullptr;
    return taken;
}

void HistoryStore::restore(const Checkpoint& checkpoint) {
    // A checkpoint of another kind holds no rows this store could put back, so it is passed over
    // without touching the database.
    const auto* taken = dynamic_cast<const HistoryCheckpoint*>(&checkpoint);
    if (!taken)
        return;
    database_->transact([&](const QSqlDatabase& database) {
        // Battles refer to campaigns, so they are deleted before them and inserted after them; the
        // other order would leave battles without their campaign in between. All of it is one
        // transaction, and a failure leaves the history as it stood before the undo.
        run(database, QStringLiteral("DELETE FROM battles WHERE campaign >= ?"), {taken->from});
        run(database, QStringLiteral("DELETE FROM campaigns WHERE id >= ?"), {taken->from});
        const QString insertCampaign = QStringLiteral("INSERT INTO campaigns (%1) VALUES (%2)")
                                           .arg(campaignColumns, placeholders(campaignColumnCount));
        for (const QVariantList& row : taken->campaigns)
            run(database, insertCampaign, row);
        const QString insertBattle = QStringLiteral("INSERT INTO battles (%1) VALUES (%2)")
                                         .arg(battleColumns, placeholders(battleColumnCount));
        for (const QVariantList& row : taken->battles)
            run(database, insertBattle, row);
    });
}

ExportResult exportHistory(const QString& dataDirectory, const QString& targetDirectory) {
    // Read-only access creates, migrates and renames nothing in the data directory. No warning
    // callback is given, so a missing or unreadable history is reported through the ExportResult
    // alone.
    const HistoryStore store(dataDirectory, {}, HistoryStore::Access::ReadOnly);
    return store.exportCsv(targetDirectory);
}

}  // namespace marvek::history
