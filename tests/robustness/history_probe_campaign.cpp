// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_probe_campaign.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <cstdio>

#include "history/history_store.h"
#include "robustness/campaign_driver.h"
#include "support/data_lines.h"
#include "support/started_parts.h"

namespace marvek::robustness {

namespace {

// Prints the message after the probe's name and returns false, so that a caller can report and
// give up in one return statement.
bool failed(const char* probe, const char* what) {
    std::fprintf(stderr, "%s: %s\n", probe, what);
    return false;
}

}  // namespace

bool writeUnseenHallOfFame(const QString& folder, const char* probe) {
    QList<QByteArray> hallOfFame;
    // Each pass adds eight lines, so ten rows make the 80 lines of a whole hof.dat. The equal
    // scores still count as falling order, as only a higher score below a lower one breaks it.
    for (int row = 0; row < 10; ++row)
        hallOfFame << "OLD GUARD " + QByteArray::number(row) << "HARD"
                   << "TOTAL VICTORY"
                   << "12"
                   << "1"
                   << "3"
                   << "-"
                   << "5120";
    QFile hof(QDir(folder).filePath("hof.dat"));
    // A failed open stops before the write is tried; a write that reports an error (-1) or no
    // bytes at all fails as well.
    if (!hof.open(QIODevice::WriteOnly) || hof.write(testing::joined(hallOfFame)) <= 0)
        return failed(probe, "could not write hof.dat");
    return true;
}

bool playThreeBattles(testing::StartedParts& program, const QString& player, const char* probe) {
    program.store().open();
    const CampaignSetup setup{player, QStringLiteral("MARVEK II"), QStringLiteral("ALTERNATE"), 4};
    if (!setUpCampaign(program.form(), setup))
        return failed(probe, "could not set up the campaign");
    // The battles go through the form one after another, each with a different outcome, and the
    // first failure ends the run.
    for (int outcome : {1, 2, 3}) {
        if (!recordBattle(program.form(), outcome))
            return failed(probe, "could not record a battle");
    }
    return true;
}

}  // namespace marvek::robustness
