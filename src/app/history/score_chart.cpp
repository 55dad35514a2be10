// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history/score_chart.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "campaign/vocabulary.h"

namespace marvek::history_view {

namespace {

struct OutcomeColour {
    const QString& outcome;
    QRgb colour;
};

// From the best outcome to a retreat: blues and greens for victories, red for a loss, grey
// for a retreat, each far enough from its neighbours to tell apart.
const std::array<OutcomeColour, 7> outcomeColours{{
    {outcomes::brilVictory, qRgb(0x1f, 0x4e, 0xb4)},
    {outcomes::majorVictory, qRgb(0x13, 0x8a, 0x36)},
    {outcomes::victory, qRgb(0x7c, 0xc4, 0x2c)},
    {outcomes::minorVictory, qRgb(0xd4, 0xb1, 0x06)},
    {outcomes::tacVictory, qRgb(0xe6, 0x7e, 0x00)},
    {outcomes::loss, qRgb(0xc6, 0x28, 0x28)},
    {outcomes::retreat, qRgb(0x8a, 0x8a, 0x8a)},
}};

// The score line and its axis, apart from every outcome's colour; the points axis is drawn in
// the dark of the bars' borders.
const QColor scoreColour(0x6a, 0x1b, 0x9a);
const QColor pointsColour(0x30, 0x30, 0x30);

// The chart counts battles as Bat does: battle n stands at 2n on the axis, and the retreats
// after it at 2n + 1, between it and the next battle.
constexpr int slotsPerBattle = 2;
// About this many battle numbers along the axis at most, so that none is cut short.
constexpr int mostLabels = 12;
// Grid lines of the value axes, shared by both: the zero line and these intervals.
constexpr int gridIntervals = 5;

int outcomeRank(const QString& outcome) {
    for (size_t i = 0; i < outcomeColours.size(); ++i) {
        if (outcomeColours[i].outcome == outcome)
            return static_cast<int>(i);
    }
    return static_cast<int>(outcomeColours.size());
}

// The battle number each row stands at, retreats at the battle before them.
std::vector<int> battleNumbers(const std::vector<history::BattleRecord>& battles) {
    std::vector<int> numbers;
    int last = 0;
    for (const history::BattleRecord& battle : battles) {
        bool known = false;
        const int number = battle.battle.toInt(&known);
        if (battle.outcome != outcomes::retreat)
            last = known ? number : last + 1;
        numbers.push_back(last);
    }
    return numbers;
}

int slotOf(const history::BattleRecord& battle, int number) {
    return number * slotsPerBattle + (battle.outcome == outcomes::retreat ? 1 : 0);
}

// 1, 2, 5, 10, 20, 50 ...: the first that labels at most `mostLabels` of `count` battles.
int labelStep(int count) {
    for (int step = 1;; step *= 10) {
        for (int each : {step, 2 * step, 5 * step}) {
            if (count / each < mostLabels)
                return each;
        }
    }
}

// The smallest of 1, 2, 2.5 and 5 times a power of ten that is at least `value`.
double niceStep(double value) {
    if (value <= 0)
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double each : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (each * power >= value * (1 - 1e-9))
            return each * power;
    }
    return 10 * power;
}

struct Extent {
    double low = 0;
    double high = 0;
};

// Both value axes take the same grid: `below` of the intervals under the zero line, the rest
// above it, so that one set of grid lines serves both and each axis labels it.
void fitAxes(QValueAxis* score, Extent scores, QValueAxis* points, Extent pointsExtent) {
    const auto shareBelow = [](Extent e) { return e.low < 0 ? -e.low / (e.high - e.low) : 0.0; };
    int below = static_cast<int>(
        std::ceil(std::max(shareBelow(scores), shareBelow(pointsExtent)) * gridIntervals - 1e-9));
    below = std::clamp(below, 0, gridIntervals - 1);
    const int above = gridIntervals - below;
    for (auto [axis, extent] : {std::pair{score, scores}, {points, pointsExtent}}) {
        const double step =
            niceStep(std::max(below > 0 ? -extent.low / below : 0.0, extent.high / above));
        axis->setRange(-below * step, above * step);
        axis->setTickCount(gridIntervals + 1);
    }
}

void colourAxis(QAbstractAxis* axis, const QColor& colour) {
    axis->setLabelsColor(colour);
    axis->setTitleBrush(colour);
    axis->setLinePenColor(colour);
}

}  // namespace

QColor outcomeColour(const QString& outcome) {
    for (const OutcomeColour& each : outcomeColours) {
        if (each.outcome == outcome)
            return QColor(each.colour);
    }
    return QColor(0x40, 0x40, 0x40);
}

QChart* scoreChart(const std::vector<history::BattleRecord>& battles, const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    if (battles.empty())
        return chart;

    const std::vector<int> numbers = battleNumbers(battles);
    const int firstSlot = slotOf(battles.front(), numbers.front());
    const int lastSlot = slotOf(battles.back(), numbers.back());

    auto* scores = new QLineSeries(chart);
    scores->setName(QStringLiteral("Campaign score"));
    scores->setPointsVisible(true);
    scores->setPen(QPen(scoreColour, 2));
    auto* retreats = new QScatterSeries(chart);
    retreats->setName(outcomes::retreat);
    retreats->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    retreats->setMarkerSize(13);
    retreats->setColor(outcomeColour(outcomes::retreat));
    retreats->setBorderColor(outcomeColour(outcomes::retreat).darker(160));
    // One bar set per outcome, zero in every other slot: stacked, each battle shows one bar
    // in its outcome's colour. Retreats earn nothing and are marked on the score line instead.
    std::map<int, QBarSet*> sets;
    for (const history::BattleRecord& battle : battles) {
        const int rank = outcomeRank(battle.outcome);
        if (battle.outcome == outcomes::retreat || sets.count(rank))
            continue;
        auto* set = new QBarSet(battle.outcome.isEmpty() ? QStringLiteral("?") : battle.outcome);
        set->setColor(outcomeColour(battle.outcome));
        set->setBorderColor(outcomeColour(battle.outcome).darker(130));
        set->append(QList<qreal>(lastSlot + 1, 0.0));
        sets.emplace(rank, set);
    }
    Extent scoreExtent, pointsExtent;
    for (size_t i = 0; i < battles.size(); ++i) {
        const history::BattleRecord& battle = battles[i];
        const int slot = slotOf(battle, numbers[i]);
        scores->append(slot, battle.campaignScore);
        if (battle.outcome == outcomes::retreat)
            retreats->append(slot, battle.campaignScore);
        else
            sets.at(outcomeRank(battle.outcome))->replace(slot, battle.points);
        scoreExtent = {std::min(scoreExtent.low, battle.campaignScore),
                       std::max(scoreExtent.high, battle.campaignScore)};
        pointsExtent = {std::min(pointsExtent.low, battle.points),
                        std::max(pointsExtent.high, battle.points)};
    }

    auto* bars = new QStackedBarSeries(chart);
    bars->setBarWidth(0.8 * slotsPerBattle);
    for (auto& [rank, set] : sets)
        bars->append(set);
    chart->addSeries(bars);
    chart->addSeries(scores);
    chart->addSeries(retreats);

    // The battle numbers, every one or every 2nd, 5th, 10th... as the campaign is long.
    auto* battleAxis = new QCategoryAxis(chart);
    battleAxis->setTitleText(QStringLiteral("Battle"));
    battleAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    battleAxis->setGridLineVisible(false);
    battleAxis->setRange(firstSlot - 1, lastSlot + 1);
    const int step = labelStep(numbers.back() - numbers.front() + 1);
    for (int number = (numbers.front() + step - 1) / step * step; number <= numbers.back();
         number += step) {
        if (number > 0 || numbers.front() == 0)
            battleAxis->append(QString::number(number), number * slotsPerBattle);
    }
    chart->addAxis(battleAxis, Qt::AlignBottom);
    for (QAbstractSeries* series : chart->series())
        series->attachAxis(battleAxis);

    auto* scoreAxis = new QValueAxis(chart);
    scoreAxis->setTitleText(QStringLiteral("Campaign score"));
    scoreAxis->setLabelFormat(QStringLiteral("%.0f"));
    colourAxis(scoreAxis, scoreColour);
    auto* pointsAxis = new QValueAxis(chart);
    pointsAxis->setTitleText(QStringLiteral("Points"));
    pointsAxis->setLabelFormat(QStringLiteral("%.0f"));
    pointsAxis->setGridLineVisible(false);
    colourAxis(pointsAxis, pointsColour);
    fitAxes(scoreAxis, scoreExtent, pointsAxis, pointsExtent);
    chart->addAxis(scoreAxis, Qt::AlignLeft);
    scores->attachAxis(scoreAxis);
    retreats->attachAxis(scoreAxis);
    chart->addAxis(pointsAxis, Qt::AlignRight);
    bars->attachAxis(pointsAxis);
    return chart;
}

}  // namespace marvek::history_view
