// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

#include "form/marvek_car.h"
#include "history/history_store.h"
#include "robustness/campaign_driver.h"
#include "support/started_parts.h"

namespace marvek::testing {

// All the history holds, every cell and mark of what it did not record, and both data files.
struct HistorySeen {
    QByteArray campaigns;
    QByteArray battles;
    QStringList gaps;
    // The outcomes of endings kept aside, which campaigns.csv has no column for.
    QStringList endedWarOutcomes;
    // When each campaign was ended, to the millisecond, which campaigns.csv writes to the
    // second.
    QStringList endingMoments;
    QByteArray sav;
    QByteArray hof;
    friend bool operator==(const HistorySeen&, const HistorySeen&) = default;
};
void PrintTo(const HistorySeen& seen, std::ostream* out);

// A window as data on a temporary directory with the real campaign history attached, its
// message boxes answered Yes and its history warnings kept.
class HistoryFixture : public ::testing::Test {
protected:
    HistoryFixture();
    ~HistoryFixture() override;

    MarvekCar& form() { return parts_->form(); }
    history::HistoryStore& store() { return parts_->store(); }
    ScriptedDialogs& dialogs() { return dialogs_; }
    // Every warning of the history since the fixture began, over restarts.
    QStringList warnings() const { return earlierWarnings_ + parts_->warnings(); }
    QString directory() const { return dir_.path(); }
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    HistorySeen seen();

    // A new program on the same directory: store, form and start-up afresh; `whileStopped`
    // changes the directory between the two, while no program holds a file open (Windows
    // removes no file that is open).
    void restart(const std::function<void()>& whileStopped = {});
    // A new program on another directory (a fault place, say).
    void startIn(const QString& directory);

    // Plays as the player does; each fails the test when a click is not possible.
    void setUp(const robustness::CampaignSetup& setup);
    void record(int outcomeClicks = 1);
    void end(bool dismissed = false);
    void enter();
    void remove();  // DEL CAMPAIGN
    void reset();   // RESET of the hall of fame shown

    static robustness::CampaignSetup anna() {
        return {QStringLiteral("ANNA"), QStringLiteral("MARVEK II"), QStringLiteral("ALTERNATE"),
                3};
    }
    static robustness::CampaignSetup otto() {
        return {QStringLiteral("OTTO"), QStringLiteral("MARVEK I"), QStringLiteral("STANDARD"), 2};
    }

private:
    QTemporaryDir dir_;
    QString directory_;
    ScriptedDialogs dialogs_{answerYes};
    QStringList earlierWarnings_;
    std::unique_ptr<StartedParts> parts_;
};

// Writes a hof.dat of two campaigns the history never saw, one of each game.
void writeOldHallOfFame(const QString& file);

}  // namespace marvek::testing
