// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QFlags>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <vector>

#include "history/history_records.h"
#include "history/scenario_statistics.h"

namespace marvek {

// How the history window reads the campaign history and writes the player's own record book
// into it: the campaigns, the battles of one of them and the one running now, read again
// whenever the window shows them, and the notes, hiding, imports, backups and restores made
// in the window. The program gives one over its history database; any plain rows will do,
// which is how the window is shown on a sample history. The program and the window's module
// are built together, so the window is handed the object itself across the module's edge.
class HistoryAccess {
public:
    // What an access does beyond reading every campaign and battle. A window over an access
    // without a write does not offer it; without a read, it reads the whole history instead.
    enum class Capability : unsigned {
        // changedFrom and campaignsFrom: the window reads again only what changed.
        FollowsChanges = 1U << 0U,
        // campaignsMatching: the search finds the campaigns' battles too.
        SearchesBattles = 1U << 1U,
        // scenarioTalliesFrom: the statistics follow a change as the campaigns do.
        TalliesFrom = 1U << 2U,
        // scenarioTalliesApart: the statistics are counted on a thread of the window's.
        TalliesApart = 1U << 3U,
        ExportsCsv = 1U << 4U,
        WritesCampaignNotes = 1U << 5U,
        WritesBattleNotes = 1U << 6U,
        HidesCampaigns = 1U << 7U,
        ImportsHallOfFame = 1U << 8U,
        BacksUp = 1U << 9U,
        Restores = 1U << 10U,
    };
    Q_DECLARE_FLAGS(Capabilities, Capability)

    virtual ~HistoryAccess() = default;

    virtual Capabilities capabilities() const = 0;
    bool can(Capability capability) const { return capabilities().testFlag(capability); }

    // Every campaign, oldest first: in the order of their ids, by which the window finds one.
    virtual std::vector<history::CampaignRecord> campaigns() const = 0;
    virtual std::vector<history::BattleRecord> battles(qint64 campaign) const = 0;
    // What of one campaign the history could not record, a line each ("battle 4 not
    // recorded"), if anything.
    virtual QStringList notRecorded(qint64 campaign) const = 0;
    // The campaign the main window is playing, if the history has one open.
    virtual std::optional<qint64> runningCampaign() const = 0;

    // With FollowsChanges, what a change touched: the first campaign that may have changed
    // since the last call (anyCampaign when any may have), none when nothing did; and the
    // campaigns from one on, oldest first.
    static constexpr qint64 anyCampaign = std::numeric_limits<qint64>::min();
    virtual std::optional<qint64> changedFrom() = 0;
    virtual std::vector<history::CampaignRecord> campaignsFrom(qint64 from) const = 0;
    // With SearchesBattles, the campaigns from one on (anyCampaign: all) with a battle whose
    // scenario or note holds a text, whatever the letters' case, in the order of their ids:
    // the search's share that the campaigns' own rows do not hold.
    virtual std::vector<qint64> campaignsMatching(const QString& text, qint64 from) const = 0;

    // Every scenario tally, for the scenario statistics; with TalliesFrom, those of the
    // campaigns from one on, with which the statistics follow a change as the campaigns do.
    virtual history::ScenarioTallies scenarioTallies() const = 0;
    virtual history::ScenarioTallies scenarioTalliesFrom(qint64 from) const = 0;
    // With TalliesApart, every scenario tally read on a connection of its own, called on a
    // thread of the window's while the history goes on being written; none when it could not
    // be read so.
    virtual std::optional<history::ScenarioTallies> scenarioTalliesApart() const = 0;

    // With ExportsCsv, writes campaigns.csv, battles.csv and scenarios.csv into the folder,
    // the statistics over the campaigns `shown` accepts; the reason when it could not, empty
    // when all were written.
    virtual QString exportCsv(const QString& folder, const history::CampaignShown& shown) = 0;
    // The folder of sav.dat, hof.dat and the history, where the file dialogs begin.
    virtual QString dataFolder() const = 0;

    // What the window itself writes into the history, the player's own record book, each
    // under its capability. Each write is true when it was written, the copies give the
    // reason when they could not be made.
    virtual bool setCampaignNote(qint64 campaign, const QString& note) = 0;
    virtual bool setBattleNote(qint64 campaign, int order, const QString& note) = 0;
    virtual bool setCampaignHidden(qint64 campaign, bool hidden) = 0;
    // The campaigns of hof.dat the history holds none of, and their import: how many.
    virtual int hallOfFameCampaignsToImport() const = 0;
    virtual history::HallOfFameImport importHallOfFame() = 0;
    virtual QString backUp(const QString& file) = 0;
    virtual QString restore(const QString& file) = 0;
    // The copies "Restore history…" offers: the backups the program took by itself, newest
    // first, each with what it holds (counted, not checked).
    struct ListedCopy {
        QString file;
        QDateTime made;
        history::HistoryCopyContents contents;
    };
    virtual std::vector<ListedCopy> backups() const = 0;
    // What a copy holds, checked whole as its restore checks it, before the question.
    virtual history::HistoryCopyContents examineCopy(const QString& file) const = 0;
    // How many battles of the history were recorded after a moment (all, for an invalid one).
    virtual int battlesRecordedAfter(const QDateTime& when) const = 0;
};

}  // namespace marvek

// Outside the namespace, where they hide none of the toolkit's own (Qt::CTRL | Qt::Key_Z).
Q_DECLARE_OPERATORS_FOR_FLAGS(marvek::HistoryAccess::Capabilities)
