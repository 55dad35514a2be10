// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/game_summary.h"

#include <algorithm>

#include "campaign/vocabulary.h"
#include "history_window/shown_values.h"

namespace marvek::history_view {

namespace {

// Counts the campaigns game by game in one pass and words a line for each game. gameSummaries
// finds or adds the GameCount of every campaign, then counts it as shown if the filter lets it
// through and as scored if it also has a final score, so scored <= shown <= all. While scored is
// 0, best and sum mean nothing, and summary returns before it would divide by it.
struct GameCount {
    QString game;
    int all = 0;
    int shown = 0;
    int scored = 0;
    double best = 0;
    double sum = 0;
};

QString summary(const GameCount& count) {
    const QString campaigns =
        QStringLiteral("%1 of %2 %3 shown")
            .arg(count.shown)
            .arg(count.all)
            .arg(count.all == 1 ? QStringLiteral("campaign") : QStringLiteral("campaigns"));
    if (count.scored == 0)
        return QStringLiteral("%1: %2; none with a final score")
            .arg(shownGame(count.game), campaigns);
    // All the strings go into one arg call, which fills the places in a single pass: a "%2" inside
    // a game's name stays as it is.
    return QStringLiteral("%1: %2; %3 with a final score: best %4, average %5")
        .arg(shownGame(count.game), campaigns, QString::number(count.scored),
             shownNumber(count.best), shownNumber(count.sum / count.scored));
}

}  // namespace

QStringList gameSummaries(const std::vector<history::CampaignRecord>& campaigns,
                          const CampaignFilter& filter) {
    // Seeded with both games, so each has its line, and in this order, even where the history
    // holds none of its campaigns.
    std::vector<GameCount> counts{{marvekOne}, {marvekTwo}};
    const auto countOf = [&counts](const QString& game) -> GameCount& {
        auto found = std::find_if(counts.begin(), counts.end(),
                                  [&game](const GameCount& c) { return c.game == game; });
        if (found != counts.end())
            return *found;
        // Adding an element may move the others, so a reference from countOf holds only until its
        // next call; the loop takes a new one for each campaign.
        return counts.emplace_back(GameCount{game});
    };
    for (const history::CampaignRecord& campaign : campaigns) {
        GameCount& count = countOf(campaign.game);
        ++count.all;
        if (!filter.shows(campaign))
            continue;
        ++count.shown;
        if (!campaign.finalScore)
            continue;
        // The first score is taken as it stands, because best starts at 0 and would beat a
        // negative one: -20 and then -5 give -5, not 0.
        count.best =
            count.scored == 0 ? *campaign.finalScore : std::max(count.best, *campaign.finalScore);
        count.sum += *campaign.finalScore;
        ++count.scored;
    }
    // The campaigns of no game come last, whenever the history met them.
    std::stable_partition(counts.begin(), counts.end(),
                          [](const GameCount& c) { return !c.game.isEmpty(); });
    QStringList lines;
    for (const GameCount& count : counts)
        lines << summary(count);
    return lines;
}

}  // namespace marvek::history_view
