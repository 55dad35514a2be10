// SPDX-License-Identifier: GPL-3.0-or-later
// The score chart brought along in place, step by step as a campaign is played, undone and
// changed for another, against a chart built anew from the same battles: every series, bar
// set, legend entry and axis must read the same.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "history_window/score_chart.h"

namespace marvek::history_view {

namespace {

using history::BattleRecord;

// The score is passed in, not summed from the points, so a step that adds a battle has to carry
// the total on itself: 120, then 120 + 90 = 210, and after a loss of 40, 170.
BattleRecord fought(int number, const char* outcome, double points, double score) {
    BattleRecord b;
    b.battle = QString::number(number);
    b.outcome = QString::fromLatin1(outcome);
    b.points = points;
    b.campaignScore = score;
    return b;
}

// Number and points are left as BattleRecord sets them, so a retreat takes no place in the
// numbering: the steps below go from battle 2 over a retreat to battle 3. The score handed in is
// the one before it, 210, as a retreat adds nothing.
BattleRecord retreated(double score) {
    BattleRecord b;
    b.outcome = QStringLiteral("RETREAT");
    b.campaignScore = score;
    return b;
}

// `count` battles from `first` on, a victory each but for a loss every seventh.
std::vector<BattleRecord> campaign(int first, int count) {
    std::vector<BattleRecord> battles;
    // The total starts from 0 whatever `first` is, so a campaign from battle 31 does not carry the
    // score of the thirty before it.
    double score = 0;
    for (int n = first; n < first + count; ++n) {
        // The loss falls on the battle's number, not on its place in the list. campaign(5, 4)
        // gives battles 5 to 8 with points 105, 106, -40 and 108, and scores 105, 211, 171 and
        // 279.
        const bool lost = n % 7 == 0;
        score += lost ? -40 : 100 + n;
        battles.push_back(fought(n, lost ? "LOSS" : "VICTORY", lost ? -40 : 100 + n, score));
    }
    return battles;
}

// The name includes the alpha channel, so two colours that differ only in transparency do not read
// the same.
QString colourText(const QColor& colour) {
    return colour.name(QColor::HexArgb);
}

QString pointsText(const QList<QPointF>& points) {
    QStringList texts;
    for (const QPointF& point : points)
        texts << QStringLiteral("(%1,%2)").arg(point.x()).arg(point.y());
    return texts.join(QLatin1Char(' '));
}

// Everything the chart shows, a line each, in the chart's own order.
std::vector<std::string> described(QChart* chart) {
    // Series, bar sets, legend entries and axes are written in the order the chart returns them,
    // so a chart with the right parts in another order compares as different.
    QStringList lines{QStringLiteral("title %1").arg(chart->title())};
    for (QAbstractSeries* series : chart->series()) {
        QStringList attached;
        // The titles of the attached axes tell which axes a series is drawn against; a series left
        // without its axis would show here even with its points right.
        for (QAbstractAxis* axis : series->attachedAxes())
            attached << axis->titleText();
        lines << QStringLiteral("series type %1 name %2 axes %3")
                     .arg(series->type())
                     .arg(series->name(), attached.join(QLatin1Char(',')));
        // QXYSeries is the base of both line and scatter series, so this one cast covers either
        // kind.
        if (auto* xy = qobject_cast<QXYSeries*>(series)) {
            lines << QStringLiteral("  points %1 colour %2")
                         .arg(pointsText(xy->points()), colourText(xy->color()));
        }
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) {
            lines << QStringLiteral("  width %1").arg(bars->barWidth());
            for (QBarSet* set : bars->barSets()) {
                QStringList values;
                for (int i = 0; i < set->count(); ++i)
                    values << QString::number(set->at(i));
                lines << QStringLiteral("  set %1 colour %2 border %3 values %4")
                             .arg(set->label(), colourText(set->color()),
                                  colourText(set->borderColor()), values.join(QLatin1Char(' ')));
            }
        }
    }
    QStringList legend;
    for (QLegendMarker* marker : chart->legend()->markers())
        legend << marker->label();
    lines << QStringLiteral("legend %1").arg(legend.join(QLatin1Char('|')));
    for (QAbstractAxis* axis : chart->axes()) {
        lines << QStringLiteral("axis type %1 alignment %2 title %3 labels %4 grid %5")
                     .arg(axis->type())
                     .arg(int(axis->alignment()))
                     .arg(axis->titleText(), colourText(axis->labelsColor()))
                     .arg(axis->isGridLineVisible());
        // QCategoryAxis derives from QValueAxis, so a category axis passes this cast as well as
        // the next one and gets a line from both.
        if (auto* values = qobject_cast<QValueAxis*>(axis)) {
            lines << QStringLiteral("  range %1..%2 ticks %3 format %4")
                         .arg(values->min())
                         .arg(values->max())
                         .arg(values->tickCount())
                         .arg(values->labelFormat());
        }
        // Each label is written with the value its category ends at, so a label that has the right
        // text but sits at the wrong battle is still caught.
        if (auto* categories = qobject_cast<QCategoryAxis*>(axis)) {
            QStringList labels;
            for (const QString& label : categories->categoriesLabels())
                labels << QStringLiteral("%1@%2").arg(label).arg(categories->endValue(label));
            lines << QStringLiteral("  range %1..%2 start %3 labels %4")
                         .arg(categories->min())
                         .arg(categories->max())
                         .arg(categories->startValue())
                         .arg(labels.join(QLatin1Char(' ')));
        }
    }
    // Standard strings let GoogleTest print the lines readably when two charts differ.
    std::vector<std::string> texts;
    for (const QString& line : lines)
        texts.push_back(line.toStdString());
    return texts;
}

struct Step {
    const char* name;
    // Changes the list left by the step before, by adding, removing or replacing battles. The
    // steps therefore depend on their order, and moving one changes what those after it test.
    std::function<void(std::vector<BattleRecord>&)> change;
    // False where the chart is rather built anew, as the window then does.
    bool inPlace;
};

TEST(ScoreChartTest, BroughtInPlaceShowsWhatAChartBuiltAnewShows) {
    const std::vector<Step> steps{
        {"a first battle", [](auto& b) { b = {fought(1, "VICTORY", 120, 120)}; }, false},
        {"a battle more", [](auto& b) { b.push_back(fought(2, "VICTORY", 90, 210)); }, true},
        {"a retreat", [](auto& b) { b.push_back(retreated(210)); }, true},
        {"an outcome after the others", [](auto& b) { b.push_back(fought(3, "LOSS", -40, 170)); },
         true},
        {"an outcome between two",
         [](auto& b) { b.push_back(fought(4, "MAJOR VICTORY", 200, 370)); }, true},
        {"an outcome before all", [](auto& b) { b.push_back(fought(5, "BRIL.VICTORY", 300, 670)); },
         true},
        {"an outcome the chart does not know", [](auto& b) { b.push_back(fought(6, "", 10, 680)); },
         true},
        {"the first of a campaign with an outcome unknown again",
         [](auto& b) {
             // Replaces the whole list, so the battle with the empty outcome is gone. Anything the
             // chart kept of it would show against the new one.
             b = {fought(1, "DRAW", 5, 5), fought(2, "VICTORY", 90, 95)};
         },
         true},
        {"eleven battles, each labelled", [](auto& b) { b = campaign(1, 11); }, true},
        {"twelve, every second", [](auto& b) { b = campaign(1, 12); }, true},
        {"twenty-four, every fifth", [](auto& b) { b = campaign(1, 24); }, true},
        {"sixty, every tenth", [](auto& b) { b = campaign(1, 60); }, true},
        {"one more of a new outcome",
         [](auto& b) { b.push_back(fought(61, "TAC.VICTORY", 20, 5000)); }, true},
        {"that battle undone, its outcome gone", [](auto& b) { b.pop_back(); }, true},
        {"another campaign, shorter", [](auto& b) { b = campaign(5, 4); }, true},
        {"a campaign without battles", [](auto& b) { b.clear(); }, false},
        {"no campaign either", [](auto& b) { b.clear(); }, true},
        {"battles again", [](auto& b) { b = {fought(1, "LOSS", -40, -40)}; }, false},
        {"a campaign under way, from battle 31", [](auto& b) { b = campaign(31, 15); }, true},
        {"numbers out of order, as in a damaged history",
         [](auto& b) {
             // The second number is lower than the first, and this list is expected to be refused
             // in place although the chart already has battles.
             b = {fought(4, "VICTORY", 10, 10), fought(-1, "LOSS", -5, 5)};
         },
         false},
        {"the first battle of another", [](auto& b) { b = {fought(1, "VICTORY", 120, 120)}; },
         true},
    };
    // Starting from a chart without battles makes the first step a change from empty to filled,
    // which expects a rebuild, as does the change back.
    QChartView view(scoreChart({}, QStringLiteral("No campaign recorded yet")));
    view.resize(640, 400);
    view.show();
    std::vector<BattleRecord> battles;
    int number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(battles);
        // The title differs at every step, so a chart updated in place must take the new title
        // too.
        const QString title = QStringLiteral("Campaign %1").arg(++number);
        const bool inPlace = bringScoreChart(view.chart(), battles, title);
        // A mismatch here does not end the test: the branch below follows what was returned, so
        // the later steps still run on a chart.
        EXPECT_EQ(inPlace, step.inPlace);
        if (!inPlace) {
            // QChartView::setChart hands the previous chart back to the caller. It is taken before
            // the call, while the view still returns it, and deleted once the new one is in place.
            std::unique_ptr<QChart> old(view.chart());
            view.setChart(scoreChart(battles, title));
        }
        // Lets events posted by the update or by the change of chart be handled before the chart
        // is read.
        QApplication::processEvents();
        const std::unique_ptr<QChart> fresh(scoreChart(battles, title));
        EXPECT_EQ(described(view.chart()), described(fresh.get()));
    }
    // Deleting a graphics item takes it out of its scene, so the scene does not delete it again
    // when the view goes.
    delete view.chart();
}

}  // namespace

}  // namespace marvek::history_view
