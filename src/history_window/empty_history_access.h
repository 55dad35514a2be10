// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history_window/history_access.h"

namespace marvek {

// A history with nothing in it: every read empty, nothing offered. A window opened before the
// program gives it its history shows this one; an access that holds only part of a history
// answers the rest as this one does.
class EmptyHistoryAccess : public HistoryAccess {
public:
    Capabilities capabilities() const override { return {}; }
    std::vector<history::CampaignRecord> campaigns() const override { return {}; }
    std::vector<history::BattleRecord> battles(qint64) const override { return {}; }
    QStringList notRecorded(qint64) const override { return {}; }
    std::optional<qint64> runningCampaign() const override { return std::nullopt; }
    std::optional<qint64> changedFrom() override { return anyCampaign; }
    std::vector<history::CampaignRecord> campaignsFrom(qint64) const override { return {}; }
    std::vector<qint64> campaignsMatching(const QString&, qint64) const override { return {}; }
    history::ScenarioTallies scenarioTallies() const override { return {}; }
    history::ScenarioTallies scenarioTalliesFrom(qint64) const override { return {}; }
    std::optional<history::ScenarioTallies> scenarioTalliesApart() const override {
        return std::nullopt;
    }
    QString exportCsv(const QString&, const history::CampaignShown&) override { return {}; }
    QString dataFolder() const override { return {}; }
    bool setCampaignNote(qint64, const QString&) override { return false; }
    bool setBattleNote(qint64, int, const QString&) override { return false; }
    bool setCampaignHidden(qint64, bool) override { return false; }
    int hallOfFameCampaignsToImport() const override { return 0; }
    history::HallOfFameImport importHallOfFame() override { return {}; }
    QString backUp(const QString&) override { return {}; }
    QString restore(const QString&) override { return {}; }
    std::vector<ListedCopy> backups() const override { return {}; }
    history::HistoryCopyContents examineCopy(const QString&) const override { return {}; }
    int battlesRecordedAfter(const QDateTime&) const override { return 0; }
};

}  // namespace marvek
