// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "form/marvek_car.h"
#include "history/history_store.h"
#include "robustness/campaign_driver.h"

namespace marvek::testing {

// A window as data on a temporary directory with the real campaign history attached, its
// message boxes answered Yes and its history warnings kept.
class HistoryFixture : public ::testing::Test {
protected:
    HistoryFixture();
    ~HistoryFixture() override;

    MarvekCar& form() { return *form_; }
    history::HistoryStore& store() { return *store_; }
    ScriptedDialogs& dialogs() { return dialogs_; }
    const QStringList& warnings() const { return warnings_; }
    QString directory() const { return dir_.path(); }
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // A new program on the same directory: store, form and start-up afresh.
    void restart();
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
    QStringList warnings_;
    std::unique_ptr<history::HistoryStore> store_;
    std::unique_ptr<MarvekCar> form_;
};

}  // namespace marvek::testing
