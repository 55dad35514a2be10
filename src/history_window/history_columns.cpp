// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/history_columns.h"

#include <array>
#include <limits>

#include "history_window/shown_values.h"

namespace marvek::history_view {

namespace {

using history::BattleRecord;
using history::CampaignRecord;

// A campaign without a final score sorts below every score.
QVariant orLowest(const std::optional<double>& value) {
    // lowest() and not min(), which for a double is the smallest positive number and would sort
    // above a score of 0 or less.
    return value ? *value : std::numeric_limits<double>::lowest();
}

// A note on one line of the table; the whole of it in the record book's line.
QVariant noteLine(const QString& note) {
    // replace changes the string it is called on, so it works on a copy and the record keeps its
    // line breaks.
    return QString(note).replace(u'\n', u' ');
}

// The state, and how the player's record book marks the campaign.
QVariant stateText(const CampaignRecord& c) {
    // The state comes first and the marks follow it, so a campaign with both flags reads as its
    // state and then ", imported, hidden".
    QStringList marks{shownState(c.state)};
    if (c.imported)
        marks << QStringLiteral("imported");
    if (c.hidden)
        marks << QStringLiteral("hidden");
    return marks.join(QStringLiteral(", "));
}

// The first battle the history saw of a campaign already under way says what came before.
QVariant battleText(const BattleRecord& b) {
    // Nothing came before, so the cell is the bare battle text without brackets.
    if (b.battlesBefore == 0 && b.retreatsBefore == 0)
        return b.battle;
    // With 6 battles before, no retreats give "6 before", one gives "6 and 1 retreat before" and
    // two give "6 and 2 retreats before". Retreats alone still name the battles: "0 and 1 retreat
    // before".
    const QString before = b.retreatsBefore == 0
                               ? QStringLiteral("%1 before").arg(b.battlesBefore)
                               : QStringLiteral("%1 and %2 %3 before")
                                     .arg(b.battlesBefore)
                                     .arg(b.retreatsBefore)
                                     .arg(b.retreatsBefore == 1 ? QStringLiteral("retreat")
                                                                : QStringLiteral("retreats"));
    // A row without a battle number shows the brackets alone, "(6 before)", where battle 7 shows
    // "7 (6 before)".
    return b.battle.isEmpty() ? QStringLiteral("(%1)").arg(before)
                              : QStringLiteral("%1 (%2)").arg(b.battle, before);
}

// The first game's difficulties from the easiest, below the second game's enemy prestige,
// which is a number and sorts as one.
const std::array<QLatin1String, 3> namedDifficulties{
    {QLatin1String("EASY"), QLatin1String("NORMAL"), QLatin1String("HARD")}};

// Puts names and numbers on one scale: EASY is -3, NORMAL -2 and HARD -1, and a text that reads as
// a number is that number, so "0" already stands above HARD. Other text, the empty one included,
// gets the lowest double and sorts beneath them all.
QVariant difficultyKey(const CampaignRecord& c) {
    // The names are compared exactly, letter case included, and rank minus the size of the array
    // keeps each of their keys below zero. A name added at the end of the array shifts the others
    // down by one and keeps that rule.
    for (size_t rank = 0; rank < namedDifficulties.size(); ++rank) {
        if (c.difficulty == namedDifficulties[rank])
            return static_cast<double>(rank) - static_cast<double>(namedDifficulties.size());
    }
    bool number = false;
    const double prestige = c.difficulty.toDouble(&number);
    return number ? prestige : std::numeric_limits<double>::lowest();
}

// The order here is the order of the columns. Where a cell's text would sort wrongly or hide a
// missing value, the entry has a second function that gives the key: the raw player name, the date
// itself, or orLowest for a final score. The array's size is written out, so it changes with the
// entries: one too many does not compile, and one too few leaves an empty column at the end.
const std::array<RecordColumn<CampaignRecord>, 13> campaignTable{{
    {"Player", [](const CampaignRecord& c) -> QVariant { return shownName(c.player); },
     [](const CampaignRecord& c) -> QVariant { return c.player; }, false,
     [](const CampaignRecord& c) -> QVariant { return wholeNameTip(c.player); }},
    {"Game", [](const CampaignRecord& c) -> QVariant { return c.game; }, nullptr, false},
    {"Type", [](const CampaignRecord& c) -> QVariant { return c.type; }, nullptr, false},
    {"Difficulty", [](const CampaignRecord& c) -> QVariant { return c.difficulty; }, difficultyKey,
     false},
    {"Battles", [](const CampaignRecord& c) -> QVariant { return c.battles; }, nullptr, true},
    {"Retreats", [](const CampaignRecord& c) -> QVariant { return c.retreats; }, nullptr, true},
    {"War outcome", [](const CampaignRecord& c) -> QVariant { return c.warOutcome; }, nullptr,
     false},
    {"Final score", [](const CampaignRecord& c) -> QVariant { return shownNumber(c.finalScore); },
     [](const CampaignRecord& c) -> QVariant { return orLowest(c.finalScore); }, true},
    {"Hall of fame",
     [](const CampaignRecord& c) -> QVariant {
         // Entered with a final score that beats no row: said, rather than left blank.
         if (!c.hallOfFameRow)
             return c.state == history::CampaignState::Entered ? QStringLiteral("not placed")
                                                               : QString();
         // Text, since the same cell can also hold words; the key below gives the bare number.
         // Campaigns "not placed" and those with a blank cell share the key 6 there.
         return QString::number(*c.hallOfFameRow);
     },
     [](const CampaignRecord& c) -> QVariant {
         // Below the fifth row: a campaign that is in no row.
         return c.hallOfFameRow ? *c.hallOfFameRow : 6;
     },
     true},
    {"Started", [](const CampaignRecord& c) -> QVariant { return shownDateTime(c.started); },
     [](const CampaignRecord& c) -> QVariant { return c.started; }, false},
    {"Last battle", [](const CampaignRecord& c) -> QVariant { return shownDateTime(c.ended); },
     [](const CampaignRecord& c) -> QVariant { return c.ended; }, false},
    {"State", stateText, nullptr, false},
    {"Note", [](const CampaignRecord& c) -> QVariant { return noteLine(c.note); }, nullptr, false},
}};

// Cells that show a formatted number or date hand over the raw value as their key, so 10 sorts
// after 9, which text would put the other way round. The key of "Battle" leaves out the part in
// brackets; a battle text that is no whole number, or is empty, counts as 0 and sorts with battle
// 0.
const std::array<RecordColumn<BattleRecord>, 14> battleTable{{
    {"#", [](const BattleRecord& b) -> QVariant { return b.order; }, nullptr, true},
    {"Battle", battleText, [](const BattleRecord& b) -> QVariant { return b.battle.toInt(); },
     true},
    {"Scenario",
     [](const BattleRecord& b) -> QVariant {
         // Number and name share the cell, while the key is the number alone; as text, scenario 10
         // would come before scenario 9.
         return QStringLiteral("%1 %2").arg(b.scenarioNumber).arg(b.scenario);
     },
     [](const BattleRecord& b) -> QVariant { return b.scenarioNumber; }, false},
    {"Outcome", [](const BattleRecord& b) -> QVariant { return b.outcome; }, nullptr, false},
    {"Points", [](const BattleRecord& b) -> QVariant { return shownNumber(b.points); },
     [](const BattleRecord& b) -> QVariant { return b.points; }, true},
    {"Score", [](const BattleRecord& b) -> QVariant { return shownNumber(b.campaignScore); },
     [](const BattleRecord& b) -> QVariant { return b.campaignScore; }, true},
    {"War phase", [](const BattleRecord& b) -> QVariant { return b.warPhase; }, nullptr, false},
    {"Medals", [](const BattleRecord& b) -> QVariant { return b.medals; }, nullptr, true},
    {"Second medals", [](const BattleRecord& b) -> QVariant { return b.secondMedals; }, nullptr,
     true},
    {"England", [](const BattleRecord& b) -> QVariant { return shownNumber(b.england); },
     [](const BattleRecord& b) -> QVariant { return b.england; }, true},
    {"Russia", [](const BattleRecord& b) -> QVariant { return shownNumber(b.russia); },
     [](const BattleRecord& b) -> QVariant { return b.russia; }, true},
    {"USA", [](const BattleRecord& b) -> QVariant { return shownNumber(b.usa); },
     [](const BattleRecord& b) -> QVariant { return b.usa; }, true},
    {"Recorded", [](const BattleRecord& b) -> QVariant { return shownDateTime(b.recorded); },
     [](const BattleRecord& b) -> QVariant { return b.recorded; }, false},
    {"Note", [](const BattleRecord& b) -> QVariant { return noteLine(b.note); }, nullptr, false},
}};

}  // namespace

std::span<const RecordColumn<CampaignRecord>> campaignColumns() {
    // The span only points at the table, a constant that lasts as long as the program, so callers
    // may keep it.
    return campaignTable;
}

std::span<const RecordColumn<BattleRecord>> battleColumns() {
    return battleTable;
}

// Looks the column up by its heading, so columns can be moved or inserted without touching this;
// as the table stands, it gives 9. The word must match the heading in campaignTable exactly, so
// the two are renamed together.
int startedColumn() {
    for (size_t i = 0; i < campaignTable.size(); ++i) {
        if (QLatin1String(campaignTable[i].heading) == QLatin1String("Started"))
            return static_cast<int>(i);
    }
    // Reached only if no heading matches: column 0, the player, is at least a valid one.
    return 0;
}

}  // namespace marvek::history_view
