// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history/game_summary.h"

#include <algorithm>

#include "app/history/shown_values.h"

namespace marvek::history_view {

namespace {

// Campaigns without a final score count towards the total but not the average: scores 10, none and
// 20 give 3 campaigns, best 20, average 15.
QString summary(const QString& game, const std::vector<history::CampaignRecord>& campaigns) {
    int count = 0;
    int scored = 0;
    double best = 0;
    double sum = 0;
    for (const history::CampaignRecord& campaign : campaigns) {
        if (campaign.game != game)
            continue;
        ++count;
        if (!campaign.finalScore)
            continue;
        // The first score replaces the starting 0, so a best below zero is still shown as it is.
        best = scored == 0 ? *campaign.finalScore : std::max(best, *campaign.finalScore);
        sum += *campaign.finalScore;
        ++scored;
    }
    const QString campaignsText =
        count == 1 ? QStringLiteral("1 campaign") : QStringLiteral("%1 campaigns").arg(count);
    // Returning here also keeps the average below from dividing by zero.
    if (scored == 0)
        return QStringLiteral("%1: %2, no final score yet").arg(game, campaignsText);
    return QStringLiteral("%1: %2, best final score %3, average %4")
        .arg(game, campaignsText, shownNumber(best), shownNumber(sum / scored));
}

}  // namespace

QStringList gameSummaries(const std::vector<history::CampaignRecord>& campaigns) {
    // These two get a line even with no campaigns; other games follow in order of first
    // appearance, and campaigns with an empty game get none.
    QStringList games{QStringLiteral("MARVEK I"), QStringLiteral("MARVEK II")};
    for (const history::CampaignRecord& campaign : campaigns) {
        if (!campaign.game.isEmpty() && !games.contains(campaign.game))
            games << campaign.game;
    }
    QStringList lines;
    for (const QString& game : games)
        lines << summary(game, campaigns);
    return lines;
}

}  // namespace marvek::history_view
