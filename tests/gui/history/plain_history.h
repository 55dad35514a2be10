// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "history/history_records.h"
#include "history_window/empty_history_access.h"
#include "history_window/history_access.h"

namespace marvek::testing {

// A history of plain rows the test changes as it goes, read by the window like any other.
struct PlainHistory {
    std::vector<history::CampaignRecord> campaigns;
    std::vector<history::BattleRecord> battles;
    std::optional<qint64> running;
    std::map<qint64, QStringList> notRecorded;
    // What changed since the window last read the rows, as the program's history says it,
    // for an access that follows changes: taken by the window at each read.
    std::optional<qint64> changed = HistoryAccess::anyCampaign;
    QString dataFolder;
};

// A battle of `campaignId` as the window's tests write them: named by its order, in scenario
// 10 on, recorded on 1 March 2026 at 10 o'clock on.
history::BattleRecord plainBattle(qint64 campaignId, int order, const char* outcome, double points,
                                  double campaignScore);

// Every scenario tally of `battles`, as the program's history keeps them.
history::ScenarioTallies talliesOf(const std::vector<history::BattleRecord>& battles);

// The window's access to plain rows, doing what `offered` says and no more. Its writes write
// nothing and succeed, unless the test puts its own in their place; the hall of fame and the
// backups hold nothing.
class PlainHistoryAccess final : public EmptyHistoryAccess {
public:
    explicit PlainHistoryAccess(PlainHistory& rows, Capabilities offered = {})
        : rows_(rows), offered_(offered) {}

    // In place of the plain answers, where set.
    std::function<std::optional<history::ScenarioTallies>()> readTalliesApart;
    std::function<QString(const QString& folder, const history::CampaignShown& shown)> writeCsv;
    std::function<bool(qint64 campaign, int order, const QString& note)> writeBattleNote;

    Capabilities capabilities() const override { return offered_; }
    std::vector<history::CampaignRecord> campaigns() const override { return rows_.campaigns; }
    std::vector<history::BattleRecord> battles(qint64 campaign) const override;
    QStringList notRecorded(qint64 campaign) const override;
    std::optional<qint64> runningCampaign() const override { return rows_.running; }
    std::optional<qint64> changedFrom() override;
    std::vector<history::CampaignRecord> campaignsFrom(qint64 from) const override;
    std::vector<qint64> campaignsMatching(const QString& text, qint64 from) const override;
    history::ScenarioTallies scenarioTallies() const override { return talliesOf(rows_.battles); }
    history::ScenarioTallies scenarioTalliesFrom(qint64 from) const override;
    std::optional<history::ScenarioTallies> scenarioTalliesApart() const override;
    QString exportCsv(const QString& folder, const history::CampaignShown& shown) override;
    QString dataFolder() const override { return rows_.dataFolder; }
    bool setCampaignNote(qint64, const QString&) override { return true; }
    bool setBattleNote(qint64 campaign, int order, const QString& note) override;
    bool setCampaignHidden(qint64, bool) override { return true; }

private:
    PlainHistory& rows_;
    Capabilities offered_;
};

}  // namespace marvek::testing
