// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The campaign history as it is read back for the history window and the export: plain rows,
// one per campaign and one per recorded battle, oldest first. The main window never reads
// them; sav.dat and hof.dat stay the authority for everything it shows.
namespace marvek::history {

enum class CampaignState { Open, Ended, Entered, Abandoned, Replaced };

struct CampaignRecord {
    qint64 id = 0;
    QString player;
    QString game;
    QString type;
    QString difficulty;
    QDateTime started;  // the first recorded battle
    QDateTime ended;    // the last recorded battle
    // The moment END CAMPAIGN ended it (ENTER HOF or DEL CAMPAIGN where there was none);
    // invalid while it is open, and for a campaign ended before the history kept it.
    QDateTime closed;
    // Battles, retreats not counted (as Bat counts them), and retreats: those recorded, those
    // before the history saw the campaign and those it marks as not recorded (GapRecord).
    int battles = 0;
    int retreats = 0;
    // Empty until the campaign is ended; once entered, the texts its hall-of-fame row holds.
    QString warOutcome;
    std::optional<double> finalScore;
    // The outcome END CAMPAIGN decided, where warOutcome holds another text or none: the war
    // phase that a click on LB after the ending showed and ENTER HOF took, or the nothing of
    // a campaign that a battle after the ending took on. Empty where they agree.
    QString endedWarOutcome;
    std::optional<int> hallOfFameRow;  // 1 to 5 once entered into the hall of fame
    CampaignState state = CampaignState::Open;
    // Battles and retreats the campaign had when the history first saw it: a campaign already
    // under way in sav.dat. Counted in `battles` and `retreats`.
    int battlesBefore = 0;
    int retreatsBefore = 0;
    // The player's own, from the history window.
    QString note;
    bool hidden = false;
    // Taken from a hall-of-fame row the history did not record: no battle rows, and the
    // counts and medals as hof.dat has them.
    bool imported = false;
    int medals = 0;
    int secondMedals = 0;
};

struct BattleRecord {
    qint64 campaign = 0;
    int order = 0;   // 1 for the campaign's first recorded battle
    QString battle;  // the battle number after it; empty for a retreat
    int scenarioNumber = 0;
    QString scenario;
    QString outcome;    // "RETREAT" included
    double points = 0;  // what this battle earned
    double campaignScore = 0;
    QString warPhase;
    int medals = 0;
    int secondMedals = 0;
    double england = 0;
    double russia = 0;
    double usa = 0;
    QDateTime recorded;
    // The first battle recorded of a campaign already under way: the battles and retreats
    // before it, which the history did not see.
    int battlesBefore = 0;
    int retreatsBefore = 0;
    QString note;  // the player's own, from the history window
};

// What a copy of the history holds, for the player to choose a copy to restore by.
struct HistoryCopyContents {
    QString problem;  // why it cannot be restored as the history; empty when it can
    int schemaVersion = 0;
    int campaigns = 0;
    int battles = 0;         // retreats not counted
    QDateTime newestBattle;  // when the newest battle was recorded; invalid for none
};

// Which campaigns a set of them holds, as the history window's filter chooses them.
using CampaignShown = std::function<bool(const CampaignRecord&)>;

// The battles of one campaign at one scenario that ended alike: how many, and their points.
struct ScenarioTally {
    qint64 campaign = 0;
    int scenarioNumber = 0;
    QString scenario;
    QString outcome;
    int count = 0;
    double points = 0;
};

// What the rules know of a game: its outcomes, in the order BOut steps through them, and its
// scenarios by number.
struct GameTables {
    QString game;
    QStringList outcomes;
    std::vector<std::pair<int, QString>> scenarios;
};

// Every tally of the history, with the tables of the games and every outcome of both games,
// the one worth the most first: what the scenario statistics are folded from.
struct ScenarioTallies {
    std::vector<GameTables> games;
    QStringList outcomes;
    std::vector<ScenarioTally> tallies;
};

// Battles the campaign had that the history could not record (a full disk for a while, a
// crash between sav.dat's write and the history's), counted as the window counts them.
struct GapRecord {
    qint64 campaign = 0;
    int beforeOrder = 0;  // the recorded battle it comes before; one past the last at the end
    int battlesFrom = 0;  // Bat of the first battle missing
    int battlesTo = 0;    // Bat of the last; below battlesFrom when only retreats are missing
    int retreats = 0;     // retreats missing among them
};

// "battles 4 to 6 not recorded", "battle 4 and 1 retreat not recorded" and the like.
QString gapDescription(const GapRecord& gap);

// What an import of hof.dat's campaigns into the history did.
struct HallOfFameImport {
    bool written = false;  // false when the history could not be written
    int imported = 0;
    // The rows left out, a line each with the reason (a count that no count can be).
    QStringList refused;
};

}  // namespace marvek::history
