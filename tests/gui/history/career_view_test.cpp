// SPDX-License-Identifier: GPL-3.0-or-later
// The history window's views of more than one campaign, on real widgets: the career view of
// every campaign the filter shows, two campaigns' scores in one chart, and the scenario
// statistics counted apart while the history goes on changing.
#include <QAbstractItemModel>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QSemaphore>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <atomic>
#include <memory>
#include <utility>

#include "app/history_window_host.h"
#include "history_view_fixture.h"
#include "plain_history.h"
#include "support/qt_printers.h"
#include "table_texts.h"

namespace marvek::testing {
namespace {

using history::BattleRecord;
using history::CampaignRecord;
using history::CampaignState;

// Builds one campaign of 2026-03-`day`, begun at 10:00 and ended at 18:00, so `day` alone sets the
// order by date. An open campaign gets an end time too; what sets it apart is its state and the
// empty `finalScore`.
CampaignRecord campaign(qint64 id, const char* player, const char* game, int day,
                        std::optional<double> finalScore, const char* warOutcome,
                        CampaignState state) {
    CampaignRecord c;
    c.id = id;
    c.player = QString::fromLatin1(player);
    c.game = QString::fromLatin1(game);
    c.type = QStringLiteral("STANDARD");
    c.difficulty = QStringLiteral("HARD");
    c.started = QDateTime(QDate(2026, 3, day), QTime(10, 0));
    c.ended = QDateTime(QDate(2026, 3, day), QTime(18, 0));
    c.finalScore = finalScore;
    c.warOutcome = QString::fromLatin1(warOutcome);
    c.state = state;
    return c;
}

// `order` also fixes the scenario: 24 + order, so battle 1 is scenario 25 and battle 4 is scenario
// 28. `score` is the campaign's running total after this battle and is not added up here, so the
// caller must keep it in step with `points`.
BattleRecord battle(qint64 campaignId, int order, double points, double score) {
    BattleRecord b;
    b.campaign = campaignId;
    b.order = order;
    b.battle = QString::number(order);
    b.scenarioNumber = 24 + order;
    b.scenario = QStringLiteral("SCENARIO %1").arg(order);
    b.outcome = QStringLiteral("VICTORY");
    b.points = points;
    b.campaignScore = score;
    return b;
}

// Plain rows the test changes as it goes, read again only where they changed.
PlainHistory careerRows() {
    PlainHistory rows;
    rows.campaigns = {
        campaign(1, "E.V.MANSTEIN", "MARVEK I", 1, 6120, "VICTORY", CampaignState::Entered),
        campaign(2, "W.MODEL", "MARVEK I", 2, 4385, "DEFEAT", CampaignState::Ended),
        campaign(3, "E.ROMMEL", "MARVEK II", 3, 3675, "MAJ. VICTORY", CampaignState::Entered),
        campaign(4, "H.HOTH", "MARVEK II", 4, std::nullopt, "", CampaignState::Open)};
    // Each score carries on from the battle before: 400, then 400 + 150 = 550, then 550 + 250 =
    // 800. Campaign 3 has no battles, and no order goes above 3, so scenario 28 stays unfought
    // until a test adds a fourth battle.
    rows.battles = {battle(1, 1, 300, 300), battle(1, 2, 200, 500), battle(2, 1, 100, 100),
                    battle(4, 1, 400, 400), battle(4, 2, 150, 550), battle(4, 3, 250, 800)};
    // The window opens on the running campaign, H.HOTH; the first test relies on that before it
    // clicks another marker.
    rows.running = 4;
    return rows;
}

constexpr HistoryAccess::Capability followsChanges = HistoryAccess::Capability::FollowsChanges;

class CareerViewTest : public HistoryViewFixture {
protected:
    // The access has to be in place before the window opens. The result can be null, so the tests
    // assert on it before looking up any part.
    QWidget* openOn(std::unique_ptr<HistoryAccess> access) {
        start().setHistoryAccess(std::move(access));
        return openWithKeys();
    }
    // Looks the player up in column 0. A missing name fails the test but still gives row 0, so the
    // caller goes on with a usable index.
    static int rowOf(QTableView* table, const char* player) {
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (table->model()->index(row, 0).data().toString() == QLatin1String(player))
                return row;
        }
        ADD_FAILURE() << "no row of " << player;
        return 0;
    }
    // `visualRect` is in the viewport's coordinates, so the click goes to the viewport and not to
    // the table itself.
    static void clickRow(QTableView* table, int row, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, keys,
                          table->visualRect(table->model()->index(row, 0)).center());
    }
    // The middle of the pixels drawn in `colour` below the career view's legend, if any.
    static std::optional<QPoint> drawnIn(QWidget* career, const QColor& colour) {
        const QImage drawn = career->grab().toImage();
        const qreal ratio = career->devicePixelRatioF();
        // A legend entry in the same colour would pull the mean away from the marker, so the top
        // three text lines are skipped. The height is in widget units and is scaled to image
        // pixels where the loop starts.
        const int legend = 3 * QFontMetrics(career->font()).height();
        QPoint sum;
        int count = 0;
        for (int y = static_cast<int>(legend * ratio); y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                // Only the exact colour counts; edge pixels blended with the background drop out.
                // Two markers of one colour would give a point between them, so the campaigns
                // drawn here each have a different war outcome.
                if (drawn.pixelColor(x, y) == colour) {
                    sum += QPoint(x, y);
                    ++count;
                }
            }
        }
        if (count == 0)
            return std::nullopt;
        // The mean is taken in image pixels and divided by the ratio to give a widget position
        // that can be clicked. With a ratio of 2, pixels (200,100) and (204,104) have the mean
        // (202,102), which gives (101,51). `QPointF` keeps the fractions until the final rounding.
        return (QPointF(sum) / count / ratio).toPoint();
    }
};

TEST_F(CareerViewTest, DrawsTheCampaignsTheFilterShowsAndAClickSelectsOne) {
    PlainHistory rows = careerRows();
    QWidget* shown = openOn(std::make_unique<PlainHistoryAccess>(rows, followsChanges));
    ASSERT_NE(shown, nullptr);
    auto* career = part<QWidget>(shown, "careerChart");
    EXPECT_FALSE(career->isVisible());
    QTest::keyClick(shown, Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(career->isVisible());
    EXPECT_TRUE(career->hasFocus());
    // These must equal the drawn marker colours to the last bit, since `drawnIn` allows no
    // tolerance.
    const QColor defeat(0xc6, 0x28, 0x28);
    const QColor victory(0x13, 0x8a, 0x36);
    const QColor majorVictory(0x1f, 0x4e, 0xb4);
    const std::optional<QPoint> model = drawnIn(career, defeat);
    const std::optional<QPoint> manstein = drawnIn(career, victory);
    const std::optional<QPoint> rommel = drawnIn(career, majorVictory);
    ASSERT_TRUE(model && manstein && rommel);
    // By the date each ended, the higher score higher up.
    EXPECT_LT(manstein->x(), model->x());
    // The days are 1, 2 and 3 March and the scores 6120, 4385 and 3675; y grows downwards, so the
    // highest score has the smallest y.
    EXPECT_LT(model->x(), rommel->x());
    EXPECT_LT(manstein->y(), model->y());
    EXPECT_LT(model->y(), rommel->y());

    // The window shows the running campaign; a click on W.MODEL's marker selects W.MODEL.
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    EXPECT_EQ(campaigns->currentIndex().siblingAtColumn(0).data().toString(), u"H.HOTH");
    QTest::mouseClick(career, Qt::LeftButton, Qt::NoModifier, *model);
    EXPECT_EQ(campaigns->currentIndex().siblingAtColumn(0).data().toString(), u"W.MODEL");
    EXPECT_EQ(part<QTableView>(shown, "battleTable")->model()->rowCount(), 1);

    // The second game only: the first game's markers go.
    choose(part<QComboBox>(shown, "gameFilter"), QStringLiteral("MARVEK II"));
    EXPECT_FALSE(drawnIn(career, defeat));
    EXPECT_FALSE(drawnIn(career, victory));
    EXPECT_TRUE(drawnIn(career, majorVictory));
}

// Null when no line has that name. Series of other kinds are passed over, even under the same
// name.
QLineSeries* lineNamed(QChart* chart, const QString& name) {
    for (QAbstractSeries* series : chart->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(series); line && line->name() == name)
            return line;
    }
    return nullptr;
}

// The names in legend order, lines only, so that other series in the chart do not disturb the
// comparison.
QStringList legendLines(QChart* chart) {
    QStringList names;
    for (QLegendMarker* marker : chart->legend()->markers()) {
        if (marker->series()->type() == QAbstractSeries::SeriesTypeLine)
            names << marker->label();
    }
    return names;
}

TEST_F(CareerViewTest, CtrlClickOnASecondCampaignDrawsItsScoreBesideLighter) {
    PlainHistory rows = careerRows();
    QWidget* shown = openOn(std::make_unique<PlainHistoryAccess>(rows, followsChanges));
    ASSERT_NE(shown, nullptr);
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    auto* view = part<QChartView>(shown, "scoreChart");
    clickRow(campaigns, rowOf(campaigns, "E.V.MANSTEIN"));
    clickRow(campaigns, rowOf(campaigns, "H.HOTH"), Qt::ControlModifier);
    const QString first = QStringLiteral("E.V.MANSTEIN (MARVEK I, STANDARD, HARD)");
    const QString second = QStringLiteral("H.HOTH (MARVEK II, STANDARD, HARD)");
    QChart* chart = view->chart();
    EXPECT_EQ(legendLines(chart), (QStringList{first, second}));
    QLineSeries* shownLine = lineNamed(chart, first);
    QLineSeries* comparedLine = lineNamed(chart, second);
    ASSERT_TRUE(shownLine && comparedLine);
    // Each point is (2 * order, campaign score): the second battle, with a score of 500, lies at
    // (4, 500).
    EXPECT_EQ(shownLine->points(), (QList<QPointF>{{2, 300}, {4, 500}}));
    EXPECT_EQ(comparedLine->points(), (QList<QPointF>{{2, 400}, {4, 550}, {6, 800}}));
    EXPECT_GT(comparedLine->pen().color().lightness(), shownLine->pen().color().lightness());
    // The first one chosen stays shown, its battles beside the chart.
    EXPECT_EQ(part<QTableView>(shown, "battleTable")->model()->rowCount(), 2);
    EXPECT_EQ(campaigns->selectionModel()->selectedRows().size(), 2);

    // Both stay drawn as the running one goes on.
    rows.battles.push_back(battle(4, 4, 100, 900));
    // Names the campaign whose rows have changed; it must be set before `historyChanged()` tells
    // the window to read again.
    rows.changed = 4;
    window().historyChanged();
    // The line is looked up afresh on each try, because the update may replace the series and
    // leave the earlier pointers stale.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QLineSeries* line = lineNamed(view->chart(), second);
        return line && line->points().size() == 4;
    }));
    EXPECT_EQ(legendLines(view->chart()), (QStringList{first, second}));

    // One campaign chosen again: one line, as before.
    clickRow(campaigns, rowOf(campaigns, "W.MODEL"));
    EXPECT_EQ(legendLines(view->chart()), (QStringList{"Campaign score"}));
    EXPECT_EQ(campaigns->selectionModel()->selectedRows().size(), 1);
}

// Holds the first count back on purpose: it tallies the old battles, the history changes, and only
// then may it finish. The window must drop that result and count again.
TEST_F(CareerViewTest, StatisticsBegunBeforeAChangeAreCountedAgainWithIt) {
    PlainHistory rows = careerRows();
    auto access = std::make_unique<PlainHistoryAccess>(
        rows, followsChanges | HistoryAccess::Capability::TalliesApart);
    // The first read apart takes what the history held when it began, and waits until the
    // history has changed.
    QSemaphore begun;
    // `begun` tells the test that the old tally is taken, `goOn` lets that read return. The
    // counter is atomic because the reading thread and the test thread both use it.
    QSemaphore goOn;
    std::atomic<int> reads{0};
    access->readTalliesApart = [&]() -> std::optional<history::ScenarioTallies> {
        history::ScenarioTallies read = talliesOf(rows.battles);
        // Only the first read waits; the second finds `reads` at 1 and passes straight through, so
        // one release of `goOn` is enough.
        if (reads++ == 0) {
            begun.release();
            goOn.acquire();
        }
        return read;
    };
    QWidget* shown = openOn(std::move(access));
    ASSERT_NE(shown, nullptr);
    QTest::keyClick(shown, Qt::Key_I, Qt::AltModifier);
    auto* counting = part<QLabel>(shown, "statisticsCounting");
    EXPECT_TRUE(counting->isVisible());
    ASSERT_TRUE(begun.tryAcquire(1, 5000));
    // The window answers meanwhile: another campaign is chosen and shown.
    auto* campaigns = part<QTableView>(shown, "campaignTable");
    clickRow(campaigns, rowOf(campaigns, "W.MODEL"));
    EXPECT_EQ(part<QTableView>(shown, "battleTable")->model()->rowCount(), 1);
    EXPECT_TRUE(counting->isVisible());

    // The first read already has its tally and is waiting, so the rows can be changed here without
    // a read running over them.
    rows.battles.push_back(battle(4, 4, 100, 900));
    rows.changed = HistoryAccess::anyCampaign;
    window().historyChanged();
    goOn.release();
    ASSERT_TRUE(QTest::qWaitFor([counting] { return counting->isHidden(); }));
    // One read overtaken by the change and one after it; the label is hidden only once the second
    // has been taken over.
    EXPECT_EQ(reads, 2);
    // Scenario 28 was fought once, in the battle after the count began.
    QAbstractItemModel* statistics = part<QTableView>(shown, "scenarioStatistics")->model();
    // Column 0 is the game, 1 the scenario number and 3 the times fought. The added battle belongs
    // to campaign 4, a MARVEK II campaign, so only that game's row goes from 0 to 1.
    QStringList fought;
    for (int row = 0; row < statistics->rowCount(); ++row) {
        if (statistics->index(row, 1).data().toString() == u"28")
            fought << statistics->index(row, 0).data().toString() + u' ' +
                          statistics->index(row, 3).data().toString();
    }
    EXPECT_EQ(fought, (QStringList{"MARVEK I 0", "MARVEK II 1"}));

    // Cell for cell what a window shows that reads and counts them on its own thread.
    PlainHistoryAccess plain(rows, followsChanges);
    // Without `TalliesApart` this window counts at once, so its label is already hidden with no
    // waiting. `plain` is declared before the host and so outlives it.
    HistoryWindowHost counter(&window());
    counter.setAccess(plain);
    ASSERT_TRUE(counter.open(nullptr));
    part<QTabWidget>(counter.window(), "campaignTabs")->setCurrentIndex(1);
    EXPECT_TRUE(part<QLabel>(counter.window(), "statisticsCounting")->isHidden());
    EXPECT_EQ(cells(part<QTableView>(shown, "scenarioStatistics")),
              cells(part<QTableView>(counter.window(), "scenarioStatistics")));
}

}  // namespace
}  // namespace marvek::testing
