// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history/score_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <array>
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

int outcomeRank(const QString& outcome) {
    for (size_t i = 0; i < outcomeColours.size(); ++i) {
        if (outcomeColours[i].outcome == outcome)
            return static_cast<int>(i);
    }
    return static_cast<int>(outcomeColours.size());
}

// Axis bounds that leave the zero line and a little room above and below the values.
void fitAxis(QValueAxis* axis, double low, double high) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (high == low)
        high = low + 1;
    const double margin = (high - low) * 0.05;
    axis->setRange(low < 0 ? low - margin : 0, high + margin);
    axis->applyNiceNumbers();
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

    QStringList categories;
    auto* scores = new QLineSeries(chart);
    scores->setName(QStringLiteral("Campaign score"));
    scores->setPointsVisible(true);
    scores->setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
    // One bar set per outcome, zero wherever another outcome was fought: stacked, each battle
    // shows one bar in its outcome's colour.
    std::map<int, QBarSet*> sets;
    for (const history::BattleRecord& battle : battles) {
        const int rank = outcomeRank(battle.outcome);
        if (sets.count(rank))
            continue;
        auto* set = new QBarSet(battle.outcome.isEmpty() ? QStringLiteral("?") : battle.outcome);
        set->setColor(outcomeColour(battle.outcome));
        set->setBorderColor(outcomeColour(battle.outcome).darker(130));
        sets.emplace(rank, set);
    }
    double lowScore = 0, highScore = 0, lowPoints = 0, highPoints = 0;
    for (size_t i = 0; i < battles.size(); ++i) {
        const history::BattleRecord& battle = battles[i];
        categories << QString::number(battle.order);
        scores->append(static_cast<qreal>(i), battle.campaignScore);
        const int rank = outcomeRank(battle.outcome);
        for (auto& [each, set] : sets)
            set->append(each == rank ? battle.points : 0.0);
        lowScore = std::min(lowScore, battle.campaignScore);
        highScore = std::max(highScore, battle.campaignScore);
        lowPoints = std::min(lowPoints, battle.points);
        highPoints = std::max(highPoints, battle.points);
    }

    auto* bars = new QStackedBarSeries(chart);
    bars->setBarWidth(0.6);
    for (auto& [rank, set] : sets)
        bars->append(set);
    chart->addSeries(bars);
    chart->addSeries(scores);

    auto* battleAxis = new QBarCategoryAxis(chart);
    battleAxis->setTitleText(QStringLiteral("Battle"));
    battleAxis->append(categories);
    chart->addAxis(battleAxis, Qt::AlignBottom);
    bars->attachAxis(battleAxis);
    scores->attachAxis(battleAxis);

    auto* scoreAxis = new QValueAxis(chart);
    scoreAxis->setTitleText(QStringLiteral("Campaign score"));
    scoreAxis->setLabelFormat(QStringLiteral("%.0f"));
    fitAxis(scoreAxis, lowScore, highScore);
    chart->addAxis(scoreAxis, Qt::AlignLeft);
    scores->attachAxis(scoreAxis);

    auto* pointsAxis = new QValueAxis(chart);
    pointsAxis->setTitleText(QStringLiteral("Points"));
    pointsAxis->setLabelFormat(QStringLiteral("%.0f"));
    fitAxis(pointsAxis, lowPoints, highPoints);
    chart->addAxis(pointsAxis, Qt::AlignRight);
    bars->attachAxis(pointsAxis);
    return chart;
}

}  // namespace marvek::history_view
