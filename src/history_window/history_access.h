// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "history/history_records.h"
#include "history/scenario_statistics.h"

namespace marvek {

// How the history window reads the campaign history: the campaigns, the battles of one of
// them and the one running now, read again whenever the window shows them. The program gives
// functions over its history database; any plain rows will do, which is how the window is
// shown on a sample history.
struct HistoryReader {
    // Every campaign, oldest first: in the order of their ids, by which the window finds one.
    std::function<std::vector<history::CampaignRecord>()> campaigns;
    std::function<std::vector<history::BattleRecord>(qint64 campaign)> battles;
    // What of one campaign the history could not record, a line each ("battle 4 not
    // recorded"), if anything.
    std::function<QStringList(qint64 campaign)> notRecorded;
    // What a change touched: the first campaign that may have changed since the last call
    // (anyCampaign when any may have), none when nothing did; and the campaigns from one on,
    // oldest first. With both, the window reads again only what changed; without, every
    // campaign.
    static constexpr qint64 anyCampaign = std::numeric_limits<qint64>::min();
    std::function<std::optional<qint64>()> changedFrom;
    std::function<std::vector<history::CampaignRecord>(qint64 from)> campaignsFrom;
    // The campaigns from one on (anyCampaign: all) with a battle whose scenario or note holds
    // a text, whatever the letters' case, in the order of their ids: the search's share that
    // the campaigns' own rows do not hold.
    std::function<std::vector<qint64>(const QString& text, qint64 from)> campaignsMatching;
    // The campaign the main window is playing, if the history has one open.
    std::function<std::optional<qint64>()> runningCampaign;
    // Every scenario tally, for the scenario statistics; and those of the campaigns from one
    // on, with which the statistics follow a change as the campaigns do.
    std::function<history::ScenarioTallies()> scenarioTallies;
    std::function<history::ScenarioTallies(qint64 from)> scenarioTalliesFrom;
    // Every scenario tally read on a connection of its own, to be called on a thread of the
    // window's while the history goes on being written; none when it could not be read so.
    std::function<std::optional<history::ScenarioTallies>()> scenarioTalliesApart;
    // Writes campaigns.csv, battles.csv and scenarios.csv into the folder, the statistics over
    // the campaigns `shown` accepts; the reason when it could not, empty when all were written.
    std::function<QString(const QString& folder, const history::CampaignShown& shown)> exportCsv;
    // The folder of sav.dat, hof.dat and the history, where the file dialogs begin.
    QString dataFolder;
    // What the window itself writes into the history, the player's own record book: notes,
    // hiding, imports, backup and restore. Absent ones are not offered. Each write is true
    // when it was written, the copies give the reason when they could not be made.
    std::function<bool(qint64 campaign, const QString& note)> setCampaignNote;
    std::function<bool(qint64 campaign, int order, const QString& note)> setBattleNote;
    std::function<bool(qint64 campaign, bool hidden)> setCampaignHidden;
    // The campaigns of hof.dat the history holds none of, and their import: how many.
    std::function<int()> hallOfFameCampaignsToImport;
    std::function<history::HallOfFameImport()> importHallOfFame;
    std::function<QString(const QString& file)> backUp;
    std::function<QString(const QString& file)> restore;
    // The copies "Restore history…" offers: the backups the program took by itself, newest
    // first, each with what it holds (counted, not checked).
    struct ListedCopy {
        QString file;
        QDateTime made;
        history::HistoryCopyContents contents;
    };
    std::function<std::vector<ListedCopy>()> backups;
    // What a copy holds, checked whole as its restore checks it, before the question.
    std::function<history::HistoryCopyContents(const QString& file)> examineCopy;
    // How many battles of the history were recorded after a moment (all, for an invalid one).
    std::function<int(const QDateTime& when)> battlesRecordedAfter;
};

}  // namespace marvek
