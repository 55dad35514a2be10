// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history_window/history_access.h"

namespace marvek::history {
class HistoryStore;
}

namespace marvek {

// The history window's access to the program's campaign history: it reads the store and
// writes the record book's own changes into it, and does all an access can. `store` must
// outlive it.
class StoreHistoryAccess final : public HistoryAccess {
public:
    explicit StoreHistoryAccess(history::HistoryStore& store);

    Capabilities capabilities() const override;
    std::vector<history::CampaignRecord> campaigns() const override;
    std::vector<history::BattleRecord> battles(qint64 campaign) const override;
    QStringList notRecorded(qint64 campaign) const override;
    std::optional<qint64> runningCampaign() const override;
    std::optional<qint64> changedFrom() override;
    std::vector<history::CampaignRecord> campaignsFrom(qint64 from) const override;
    std::vector<qint64> campaignsMatching(const QString& text, qint64 from) const override;
    history::ScenarioTallies scenarioTallies() const override;
    history::ScenarioTallies scenarioTalliesFrom(qint64 from) const override;
    std::optional<history::ScenarioTallies> scenarioTalliesApart() const override;
    QString exportCsv(const QString& folder, const history::CampaignShown& shown) override;
    QString dataFolder() const override;
    bool setCampaignNote(qint64 campaign, const QString& note) override;
    bool setBattleNote(qint64 campaign, int order, const QString& note) override;
    bool setCampaignHidden(qint64 campaign, bool hidden) override;
    int hallOfFameCampaignsToImport() const override;
    history::HallOfFameImport importHallOfFame() override;
    QString backUp(const QString& file) override;
    QString restore(const QString& file) override;
    std::vector<ListedCopy> backups() const override;
    history::HistoryCopyContents examineCopy(const QString& file) const override;
    int battlesRecordedAfter(const QDateTime& when) const override;

private:
    history::HistoryStore& store_;
    // Taken when made: scenarioTalliesApart() runs on another thread, and the store is the
    // window's thread's alone.
    const QString databaseFile_;
    const QString dataFolder_;
};

}  // namespace marvek
