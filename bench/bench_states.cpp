// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_states.h"

#include <QString>

#include "campaign_play.h"
#include "core/form_show.h"
#include "halloffame/hof_file.h"

namespace marvek::bench {

// Builds ten rows of eight columns, one column to a line, so 80 lines. The rank runs from 0 to 4
// twice: row 8 has rank 7 % 5 = 2, which gives GENERAL 8, 150, MIN. VICTORY, 28, 2, 1, 2 and 3600.
QByteArray fullHallOfFame() {
    static const char* const outcomes[] = {"MAJ. VICTORY", "VICTORY", "MIN. VICTORY",
                                           "NEGOTIATIONS", "DEFEAT"};
    QByteArray bytes;
    for (int row = 1; row <= 10; ++row) {
        const int rank = (row - 1) % 5;
        const QList<QByteArray> columns{
            "GENERAL " + QByteArray::number(row),
            row <= 5 ? QByteArray("HARD") : QByteArray("150"),
            outcomes[rank],
            QByteArray::number(30 - rank),
            QByteArray::number(rank),
            QByteArray::number(3 - rank % 3),
            QByteArray::number(2),
            QByteArray::number(5000 - 700 * rank),
        };
        for (const QByteArray& column : columns)
            bytes += column + "\r\n";
    }
    return bytes;
}

void startUp(BenchForm& bench) {
    // The file has to be in place before form_show runs, so that start-up meets the full table.
    bench.putFile(hallOfFameFileName, fullHallOfFame());
    form_show(bench.form());
}

void midCampaign(BenchForm& bench) {
    startUp(bench);
    startCampaign(bench, Game::Two, CampaignType::Alternate);
    // The outcomes are 1, 2, 1, 3 and 1 clicks down the list.
    for (int n = 0; n < 5; ++n)
        playBattle(bench, campaignOutcome(n));
}

void midCampaignWithRetreat(BenchForm& bench) {
    midCampaign(bench);
    playBattle(bench, 5);  // BRIL.VICTORY, VICTORY, TAC.VICTORY, LOSS, RETREAT
}

void battleChosen(BenchForm& bench) {
    midCampaign(bench);
    bench.click("ComLBT");
    // Two clicks choose the second outcome. ComSBAT is left unclicked, since recording the battle
    // is the step to be measured.
    bench.click("ComOUT");
    bench.click("ComOUT");
}

void midFirstGameCampaign(BenchForm& bench) {
    startUp(bench);
    startCampaign(bench, Game::One, CampaignType::Standard);
    for (int n = 0; n < 5; ++n)
        playBattle(bench, 1 + n % 2);
}

void finalBattlePanelOpen(BenchForm& bench) {
    midFirstGameCampaign(bench);
    // Answers are taken in the order queued: yes to ending the campaign, then no to being
    // dismissed. Without the second, ask() would fall back to yes.
    bench.dialogs().answerNext(true);
    bench.dialogs().answerNext(false);
    bench.click("ComECAMP");
}

void finalBattleChosen(BenchForm& bench) {
    finalBattlePanelOpen(bench);
    bench.click("ComBB");
}

void finishedCampaign(BenchForm& bench) {
    // No final-battle panel is left open here, because endCampaign() clicks through it if it
    // appears.
    midCampaign(bench);
    endCampaign(bench);
}

}  // namespace marvek::bench
