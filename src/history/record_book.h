// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <vector>

// What the player writes into the history from the history window, beside what the actions
// record: notes, hiding a campaign from the window, and the campaigns of hof.dat that were
// entered before the history existed. Each function runs inside the caller's transaction;
// a statement that fails throws its HistoryProblem.
namespace marvek::history::record_book {

void setCampaignNote(const QSqlDatabase& database, qint64 campaign, const QString& note);
void setCampaignHidden(const QSqlDatabase& database, qint64 campaign, bool hidden);
void setBattleNote(const QSqlDatabase& database, qint64 campaign, int order, const QString& note);

// A row of hof.dat as a campaign of the history.
struct HallOfFameCampaign {
    QString game;
    int row = 0;  // 1 to 5 among its game's rows
    QString player;
    QString difficulty;
    QString warOutcome;
    int battles = 0;
    int retreats = 0;
    int medals = 0;
    int secondMedals = 0;
    double finalScore = 0;
    // Why the row cannot be imported, empty when it can: a count of it is no whole number from
    // 0 to the largest the history keeps (2147483647), such as a hand-edited "-3".
    QString refusal;
};

// The filled rows of hof.dat in `directory`, best first within each game. A count reads as
// the window reads one: "-" (its zero display) and a blank are 0.
std::vector<HallOfFameCampaign> hallOfFameCampaigns(const QString& directory);

// Those of `rows` that the history holds no campaign of: none entered into the hall of fame
// (or imported) with the same game, player, difficulty, war outcome and final score. Each
// campaign of the history answers for one row only.
std::vector<HallOfFameCampaign> campaignsNotInHistory(const QSqlDatabase& database,
                                                      const std::vector<HallOfFameCampaign>& rows);

// Adds the campaigns as entered ones without battles, marked as imported. They take ids
// below every other campaign's, counting down: they were played before the history began,
// and the ids the recording and its undo count from stay untouched.
void importCampaigns(const QSqlDatabase& database,
                     const std::vector<HallOfFameCampaign>& campaigns);

}  // namespace marvek::history::record_book
