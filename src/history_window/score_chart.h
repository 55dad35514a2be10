// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "history/history_records.h"

class QChart;

// The chart of one campaign: the campaign score after each battle as a line, and the points of
// each battle as a bar in the colour of its outcome, one legend entry per outcome. Along the
// axis the battles stand at their numbers as Bat counts them, a retreat marked on the score
// line between the battle before it and the next; the two value axes share one grid.
namespace marvek::history_view {

// The colour an outcome is drawn in; one the program does not know is drawn in dark grey.
QColor outcomeColour(const QString& outcome);

// A new chart of the battles, titled `title`; the title alone when there are none.
QChart* scoreChart(const std::vector<history::BattleRecord>& battles, const QString& title);

// Brings `chart`, one scoreChart made, to what scoreChart(battles, title) would show, in place:
// a battle more or less changes a few values rather than every bar. False, the chart left as
// it was, where it has battles and `battles` none or the other way round: build it anew then.
bool bringScoreChart(QChart* chart, const std::vector<history::BattleRecord>& battles,
                     const QString& title);

// Over a chart of the battles `shown` (one scoreChart or bringScoreChart made), the score of a
// second campaign after each of its battles, `compared`, as a lighter line; the legend names
// both lines, `shownName` and `comparedName`, and the axes take in both. With no `compared`
// battles, the chart is as scoreChart made it again.
void compareScores(QChart* chart, const std::vector<history::BattleRecord>& shown,
                   const QString& shownName, const std::vector<history::BattleRecord>& compared,
                   const QString& comparedName);

}  // namespace marvek::history_view
