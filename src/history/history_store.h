// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "form/campaign_history.h"
#include "history/history_copy.h"
#include "history/history_csv.h"
#include "history/history_records.h"
#include "history/scenario_statistics.h"

// The campaign history: every recorded battle and every campaign, kept in history.db beside
// sav.dat and hof.dat (SQLite through Qt SQL). The reactions tell it of their actions through
// the form's CampaignHistory port; the history window and the export read it back. It only
// records: sav.dat and hof.dat stay the authority, and at its first use in a run the history
// is brought in line with sav.dat. What the player sees of it (when it is written, what
// becomes of a file it cannot use) is in docs/files.md, "history.db", and the export's files
// in docs/export.md; how the connection gets there is in history_database.h.
namespace marvek::history {

inline const QString historyFileName = QStringLiteral("history.db");

class AutomaticBackups;

class HistoryStore final : public QObject, public CampaignHistory {
    Q_OBJECT
public:
    enum class Access {
        Record,    // creates the database when there is none, reconciles it, records
        ReadOnly,  // reads an existing database as it is, changes nothing and warns of nothing
    };
    using Warning = std::function<void(const QString& message)>;

    // `warn` shows the one warning of a run; `directory` holds sav.dat and history.db.
    HistoryStore(QString directory, Warning warn, Access access = Access::Record);
    ~HistoryStore() override;
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    QString databasePath() const;
    // Takes the automatic backups at their moments from now on; none without (`backups`
    // must outlive the store).
    void setAutomaticBackups(AutomaticBackups* backups) { backups_ = backups; }
    // Opens the database now if it is not yet open, creating it if there is none; false while
    // the history is disabled.
    bool open();
    // The same where there is a database already; a start that records nothing writes nothing.
    bool openIfPresent();

    // Oldest first, from the campaign `from` on.
    std::vector<CampaignRecord> campaigns(qint64 from = anyCampaign) const;
    std::vector<BattleRecord> battles(qint64 campaign) const;
    std::vector<BattleRecord> allBattles() const;
    // The campaign the window is running (open, or ended and not yet entered or deleted).
    std::optional<qint64> runningCampaign() const;
    // The campaigns from `from` on with a battle whose scenario or note holds `text`, letters
    // compared whatever their case; in the order of their ids, none for an empty text.
    std::vector<qint64> campaignsWithBattlesMatching(const QString& text,
                                                     qint64 from = anyCampaign) const;
    // What of the campaign the history knows it missed, in the campaign's order.
    std::vector<GapRecord> gaps(qint64 campaign) const;

    // Every battle counted by campaign, scenario and outcome, of the campaigns from `from` on;
    // none while the history rests.
    ScenarioTallies scenarioTallies(qint64 from = anyCampaign) const;

    // Writes campaigns.csv, battles.csv and scenarios.csv into `directory`: every campaign and
    // battle, and the scenario statistics of the campaigns `shown` accepts (without it, of
    // every campaign), leaving out a battle that never reached sav.dat (which the next start
    // of the program drops).
    ExportResult exportCsv(const QString& directory, const CampaignShown& shown = {}) const;

    // The history window's own writes, each one transaction; false when the history could not
    // be written (the run's one warning says why). An empty note is no note.
    bool setCampaignNote(qint64 campaign, const QString& note);
    bool setBattleNote(qint64 campaign, int order, const QString& note);
    bool setCampaignHidden(qint64 campaign, bool hidden);

    // The campaigns of hof.dat that the history holds none of, and their import as entered
    // campaigns without battles; importing again adds nothing. A row with a count that is no
    // count (negative, a fraction, beyond an int) is left out and named with the reason.
    int hallOfFameCampaignsToImport() const;
    HallOfFameImport importHallOfFame();

    // A consistent copy of the history written to `file`, replacing it; the reason when it
    // could not, empty on success. The program's own files (the history, sav.dat, hof.dat,
    // their journals and backups) and anything but a regular file are refused before anything
    // is written.
    QString backUp(const QString& file) const;
    // What the copy `file` holds, checked whole as a restore checks it.
    HistoryCopyContents examineCopy(const QString& file) const;
    // How many battles of the history were recorded after `when` (all of them when it is
    // invalid): what a restore of a copy made then takes out.
    int battlesRecordedAfter(const QDateTime& when) const;
    // Replaces the history by such a copy, keeping the one it replaces as
    // history.db.before-restore-<date and time>, and brings it in line with sav.dat. The
    // reason when it could not (a file that is no history of this program, say), and where
    // the history is then.
    QString restoreFrom(const QString& file);

    // CampaignHistory
    void battleRecorded(const RecordedBattle& battle) override;
    void campaignEnded(const EndedCampaign& ended) override;
    void campaignEntered(const EnteredCampaign& entered) override;
    void campaignAbandoned(const CampaignIdentity& campaign) override;
    bool enteredAsSaved(const CampaignIdentity& campaign, const QString& battles,
                        const QString& retreats) override;
    std::shared_ptr<const Checkpoint> checkpoint(const Checkpoint* since) override;
    void restore(const Checkpoint& checkpoint, const Checkpoint* other) override;
    // The rows of the history a checkpoint keeps: what an undo step holds of it.
    static qsizetype keptRows(const Checkpoint& checkpoint);

    // The first campaign that may have changed since the last call (anyCampaign when the
    // history was opened, reconciled, begun anew or given the hall of fame's campaigns, which
    // come before the others); noChange when none did. What follows changed() can read again
    // only campaigns(takeChangedFrom()).
    qint64 takeChangedFrom();
    static constexpr qint64 anyCampaign = std::numeric_limits<qint64>::min();
    static constexpr qint64 noChange = std::numeric_limits<qint64>::max();

Q_SIGNALS:
    // After every change of the history: an action, an undo or redo, the first reconciling.
    void changed();

private:
    class Database;
    std::unique_ptr<Database> database_;
    AutomaticBackups* backups_ = nullptr;
};

// The command line's export: the history of `dataDirectory` into `targetDirectory`, with the
// scenario statistics of every campaign. No history there is a problem too.
ExportResult exportHistory(const QString& dataDirectory, const QString& targetDirectory);

}  // namespace marvek::history
