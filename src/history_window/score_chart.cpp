// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/score_chart.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>

#include "campaign/vocabulary.h"
#include "history_window/chart_axes.h"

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

int outcomeRank(const QString& outcome) {
    for (size_t i = 0; i < outcomeColours.size(); ++i) {
        if (outcomeColours[i].outcome == outcome)
            return static_cast<int>(i);
    }
    return static_cast<int>(outcomeColours.size());
}

// Both value axes on the one grid that valueRanges works out.
void fitAxes(QValueAxis* score, Extent scores, QValueAxis* points, Extent pointsExtent) {
    const ValueRanges ranges = valueRanges(scores, pointsExtent);
    for (auto [axis, range] : {std::pair{score, ranges.score}, {points, ranges.points}}) {
        axis->setRange(range.low, range.high);
        axis->setTickCount(valueGridIntervals + 1);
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

namespace {

// What the chart of some battles shows, apart from the objects that draw it: computed once,
// and given to a new chart or to the one shown.
struct ChartContent {
    QList<QPointF> scores;
    QList<QPointF> retreats;
    // Per outcome by rank, its legend label and a value in every slot up to the last.
    struct Bars {
        QString label;
        QList<qreal> values;
    };
    std::map<int, Bars> bars;
    int firstSlot = 0;
    int lastSlot = 0;
    std::vector<BattleLabel> battleLabels;
    Extent scoreExtent;
    Extent pointsExtent;
};

ChartContent contentOf(const std::vector<history::BattleRecord>& battles) {
    ChartContent content;
    const std::vector<int> numbers = battleNumbers(battles);
    content.firstSlot = slotOf(battles.front(), numbers.front());
    content.lastSlot = slotOf(battles.back(), numbers.back());
    for (size_t i = 0; i < battles.size(); ++i) {
        const history::BattleRecord& battle = battles[i];
        const int slot = slotOf(battle, numbers[i]);
        content.scores.append(QPointF(slot, battle.campaignScore));
        // One bar set per outcome, zero in every other slot: stacked, each battle shows one
        // bar in its outcome's colour. Retreats earn nothing and are marked on the score line.
        if (battle.outcome == outcomes::retreat) {
            content.retreats.append(QPointF(slot, battle.campaignScore));
        } else {
            auto [bars, added] = content.bars.try_emplace(outcomeRank(battle.outcome));
            if (added) {
                bars->second.label =
                    battle.outcome.isEmpty() ? QStringLiteral("?") : battle.outcome;
                bars->second.values = QList<qreal>(std::max(content.lastSlot + 1, 0), 0.0);
            }
            // A battle numbered past the last one or below zero (a damaged history) has no
            // slot to stand in.
            if (slot >= 0 && slot < bars->second.values.size())
                bars->second.values[slot] = battle.points;
        }
        content.scoreExtent = widened(content.scoreExtent, battle.campaignScore);
        content.pointsExtent = widened(content.pointsExtent, battle.points);
    }
    content.battleLabels = battleLabels(numbers.front(), numbers.back());
    return content;
}

// The objects of a chart with battles, in the order the chart holds them.
struct ChartParts {
    QStackedBarSeries* bars = nullptr;
    QLineSeries* scores = nullptr;
    QScatterSeries* retreats = nullptr;
    QCategoryAxis* battleAxis = nullptr;
    QValueAxis* scoreAxis = nullptr;
    QValueAxis* pointsAxis = nullptr;
};

// The parts of a chart scoreChart built with battles; none when it has none.
std::optional<ChartParts> partsOf(const QChart& chart) {
    const QList<QAbstractSeries*> series = chart.series();
    if (series.size() != 3)
        return std::nullopt;
    ChartParts parts{qobject_cast<QStackedBarSeries*>(series[0]),
                     qobject_cast<QLineSeries*>(series[1]),
                     qobject_cast<QScatterSeries*>(series[2])};
    const QList<QAbstractAxis*> across = chart.axes(Qt::Horizontal);
    if (across.size() == 1)
        parts.battleAxis = qobject_cast<QCategoryAxis*>(across.front());
    for (QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
        (axis->alignment() == Qt::AlignLeft ? parts.scoreAxis : parts.pointsAxis) =
            qobject_cast<QValueAxis*>(axis);
    }
    if (!parts.bars || !parts.scores || !parts.retreats || !parts.battleAxis || !parts.scoreAxis ||
        !parts.pointsAxis)
        return std::nullopt;
    return parts;
}

// Owned by the series from the start: QAbstractBarSeries::insert, unlike append, does not
// take a set for its own.
QBarSet* newBarSet(const QString& label, QStackedBarSeries* bars) {
    auto* set = new QBarSet(label, bars);
    // Every label but the unknown outcomes' is the outcome itself, whose colour they share.
    set->setColor(outcomeColour(label));
    set->setBorderColor(outcomeColour(label).darker(130));
    return set;
}

// Changes only the values that differ, and the slots past the end of the shorter list.
void bringValues(QBarSet* set, const QList<qreal>& values) {
    const int kept = std::min(set->count(), static_cast<int>(values.size()));
    for (int slot = 0; slot < kept; ++slot) {
        if (set->at(slot) != values[slot])
            set->replace(slot, values[slot]);
    }
    if (set->count() > kept)
        set->remove(kept, set->count() - kept);
    else if (values.size() > kept)
        set->append(values.mid(kept));
}

// The bar sets by rank: a set kept while its outcome is, inserted at its rank's place when the
// outcome first comes, removed when it goes.
void bringBars(QStackedBarSeries* bars, const std::map<int, ChartContent::Bars>& wanted) {
    int place = 0;
    auto next = wanted.begin();
    while (place < bars->count() || next != wanted.end()) {
        QBarSet* set = place < bars->count() ? bars->barSets().at(place) : nullptr;
        const int rank = set ? outcomeRank(set->label()) : std::numeric_limits<int>::max();
        if (next == wanted.end() || rank < next->first) {
            bars->remove(set);
            continue;
        }
        if (rank > next->first) {
            set = newBarSet(next->second.label, bars);
            bars->insert(place, set);
        } else if (set->label() != next->second.label) {
            set->setLabel(next->second.label);
        }
        bringValues(set, next->second.values);
        ++place;
        ++next;
    }
}

void bringBattleLabels(QCategoryAxis* axis, const std::vector<BattleLabel>& labels) {
    const QStringList shown = axis->categoriesLabels();
    qsizetype kept = 0;
    while (kept < shown.size() && kept < static_cast<qsizetype>(labels.size()) &&
           shown[kept] == labels[static_cast<size_t>(kept)].text &&
           axis->endValue(shown[kept]) == labels[static_cast<size_t>(kept)].slot)
        ++kept;
    for (qsizetype gone = shown.size() - 1; gone >= kept; --gone)
        axis->remove(shown[gone]);
    for (auto label = labels.begin() + kept; label != labels.end(); ++label)
        axis->append(label->text, label->slot);
}

// Brings the parts to the content, as they are in a chart or before they are put in one.
void bring(const ChartParts& parts, const ChartContent& content) {
    parts.scores->replace(content.scores);
    parts.retreats->replace(content.retreats);
    // Named in the legend only for a campaign with a retreat.
    parts.retreats->setVisible(!content.retreats.isEmpty());
    bringBars(parts.bars, content.bars);
    const Extent slots = battleAxisRange(content.firstSlot, content.lastSlot);
    parts.battleAxis->setRange(slots.low, slots.high);
    bringBattleLabels(parts.battleAxis, content.battleLabels);
    fitAxes(parts.scoreAxis, content.scoreExtent, parts.pointsAxis, content.pointsExtent);
}

}  // namespace

QChart* scoreChart(const std::vector<history::BattleRecord>& battles, const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    if (battles.empty())
        return chart;

    ChartParts parts;
    parts.scores = new QLineSeries(chart);
    parts.scores->setName(QStringLiteral("Campaign score"));
    parts.scores->setPointsVisible(true);
    parts.scores->setPen(QPen(scoreColour, 2));
    parts.retreats = new QScatterSeries(chart);
    parts.retreats->setName(outcomes::retreat);
    parts.retreats->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    parts.retreats->setMarkerSize(13);
    parts.retreats->setColor(outcomeColour(outcomes::retreat));
    parts.retreats->setBorderColor(outcomeColour(outcomes::retreat).darker(160));
    parts.bars = new QStackedBarSeries(chart);
    parts.bars->setBarWidth(0.8 * slotsPerBattle);

    parts.battleAxis = new QCategoryAxis(chart);
    parts.battleAxis->setTitleText(QStringLiteral("Battle"));
    parts.battleAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    parts.battleAxis->setGridLineVisible(false);
    parts.scoreAxis = new QValueAxis(chart);
    parts.scoreAxis->setTitleText(QStringLiteral("Campaign score"));
    parts.scoreAxis->setLabelFormat(QStringLiteral("%.0f"));
    colourAxis(parts.scoreAxis, scoreColour);
    parts.pointsAxis = new QValueAxis(chart);
    parts.pointsAxis->setTitleText(QStringLiteral("Points"));
    parts.pointsAxis->setLabelFormat(QStringLiteral("%.0f"));
    parts.pointsAxis->setGridLineVisible(false);
    colourAxis(parts.pointsAxis, pointsColour);
    // Filled before they are put in the chart, which then lays them out once.
    bring(parts, contentOf(battles));

    chart->addSeries(parts.bars);
    chart->addSeries(parts.scores);
    chart->addSeries(parts.retreats);
    chart->addAxis(parts.battleAxis, Qt::AlignBottom);
    for (QAbstractSeries* series : chart->series())
        series->attachAxis(parts.battleAxis);
    chart->addAxis(parts.scoreAxis, Qt::AlignLeft);
    parts.scores->attachAxis(parts.scoreAxis);
    parts.retreats->attachAxis(parts.scoreAxis);
    chart->addAxis(parts.pointsAxis, Qt::AlignRight);
    parts.bars->attachAxis(parts.pointsAxis);
    return chart;
}

bool bringScoreChart(QChart* chart, const std::vector<history::BattleRecord>& battles,
                     const QString& title) {
    if (battles.empty() != chart->series().isEmpty())
        return false;
    if (battles.empty()) {
        chart->setTitle(title);
        return true;
    }
    const std::optional<ChartParts> parts = partsOf(*chart);
    const ChartContent content = contentOf(battles);
    // Battles out of order give the battle axis no range it takes in a chart: a new one
    // draws them as it can.
    if (!parts || content.firstSlot > content.lastSlot)
        return false;
    chart->setTitle(title);
    bring(*parts, content);
    return true;
}

namespace {

const QString comparedSeries = QStringLiteral("comparedScores");
const QString shownScoresName = QStringLiteral("Campaign score");

}  // namespace

void compareScores(QChart* chart, const std::vector<history::BattleRecord>& shown,
                   const QString& shownName, const std::vector<history::BattleRecord>& compared,
                   const QString& comparedName) {
    for (QAbstractSeries* series : chart->series()) {
        if (series->objectName() == comparedSeries) {
            chart->removeSeries(series);
            delete series;
        }
    }
    const std::optional<ChartParts> parts = partsOf(*chart);
    if (!parts || shown.empty())
        return;
    if (compared.empty()) {
        parts->scores->setName(shownScoresName);
        return;
    }
    const ChartContent ours = contentOf(shown);
    const ChartContent theirs = contentOf(compared);
    auto* line = new QLineSeries(chart);
    line->setObjectName(comparedSeries);
    line->setName(comparedName);
    line->setPointsVisible(true);
    line->setPen(QPen(scoreColour.lighter(170), 2));
    line->replace(theirs.scores);
    chart->addSeries(line);
    line->attachAxis(parts->battleAxis);
    line->attachAxis(parts->scoreAxis);
    parts->scores->setName(shownName);
    // The battles of both along the axis, labelled as the longer campaign's are.
    const ChartContent& longer = theirs.lastSlot > ours.lastSlot ? theirs : ours;
    const Extent slots = battleAxisRange(std::min(ours.firstSlot, theirs.firstSlot),
                                         std::max(ours.lastSlot, theirs.lastSlot));
    parts->battleAxis->setRange(slots.low, slots.high);
    bringBattleLabels(parts->battleAxis, longer.battleLabels);
    fitAxes(parts->scoreAxis, united(ours.scoreExtent, theirs.scoreExtent), parts->pointsAxis,
            ours.pointsExtent);
}

}  // namespace marvek::history_view
