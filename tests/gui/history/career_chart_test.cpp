// SPDX-License-Identifier: GPL-3.0-or-later
// The career view on a real widget (offscreen): which campaigns it draws and where, the lines
// of each game's best and average, and the campaign a click or an arrow key picks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <optional>
#include <vector>

#include "history_window/career_chart.h"

namespace marvek::history_view {

namespace {

using history::CampaignRecord;
using history::CampaignState;

CampaignRecord ended(qint64 id, const char* game, int day, std::optional<double> score,
                     const char* outcome, CampaignState state = CampaignState::Ended) {
    CampaignRecord c;
    c.id = id;
    c.player = QStringLiteral("P%1").arg(id);
    c.game = QString::fromLatin1(game);
    c.ended = QDateTime(QDate(2026, 3, day), QTime(18, 0));
    c.finalScore = score;
    c.warOutcome = QString::fromLatin1(outcome);
    c.state = state;
    return c;
}

class CareerChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        chart_.resize(600, 300);
        chart_.onPicked([this](qint64 campaign) { picked_.push_back(campaign); });
        chart_.show();
    }
    CareerChart chart_{nullptr};
    std::vector<qint64> picked_;
};

const std::vector<CampaignRecord> career{
    ended(1, "MARVEK I", 1, 6120, "VICTORY"),
    ended(2, "MARVEK I", 9, 4385, "DEFEAT"),
    ended(3, "MARVEK II", 5, 3675, "MAJ. VICTORY"),
    ended(4, "MARVEK II", 12, std::nullopt, "", CampaignState::Open),
    ended(5, "MARVEK I", 20, 9000, "VICTORY", CampaignState::Abandoned),
};

// As the window's filter shows them at first: abandoned campaigns left out.
bool endedOnly(const CampaignRecord& c) {
    return c.state != CampaignState::Abandoned;
}

TEST_F(CareerChartTest, DrawsEachCampaignShownWithAFinalScoreByDateAndScore) {
    chart_.setCampaigns(career, endedOnly);
    // The open campaign has no score yet, the abandoned one is not shown.
    EXPECT_EQ(chart_.markerCount(), 3);
    EXPECT_FALSE(chart_.markerPlace(4));
    EXPECT_FALSE(chart_.markerPlace(5));
    const QPointF first = *chart_.markerPlace(1);
    const QPointF second = *chart_.markerPlace(2);
    const QPointF third = *chart_.markerPlace(3);
    // Left to right by the day it ended, the higher score higher up.
    EXPECT_LT(first.x(), third.x());
    EXPECT_LT(third.x(), second.x());
    EXPECT_LT(first.y(), second.y());
    EXPECT_LT(second.y(), third.y());
    // As the lines under the campaign table count them.
    EXPECT_EQ(chart_.lineLabels(), (QStringList{"MARVEK I: best 6120, average 5252.5",
                                                "MARVEK II: best 3675, average 3675"}));
    // Each marker in its war outcome's colour.
    const QImage drawn = chart_.grab().toImage();
    const auto colourAt = [&](QPointF at) {
        return drawn.pixelColor((at * chart_.devicePixelRatioF()).toPoint());
    };
    EXPECT_EQ(colourAt(first), warOutcomeColour(QStringLiteral("VICTORY")));
    EXPECT_EQ(colourAt(second), warOutcomeColour(QStringLiteral("DEFEAT")));
    EXPECT_EQ(colourAt(third), warOutcomeColour(QStringLiteral("MAJ. VICTORY")));

    chart_.setCampaigns(career, [](const CampaignRecord& c) { return c.game == u"MARVEK II"; });
    EXPECT_EQ(chart_.markerCount(), 1);
    EXPECT_EQ(chart_.lineLabels(), (QStringList{"MARVEK II: best 3675, average 3675"}));
}

TEST_F(CareerChartTest, AClickOnAMarkerOrAnArrowKeyPicksItsCampaign) {
    chart_.setCampaigns(career, endedOnly);
    QTest::mouseClick(&chart_, Qt::LeftButton, Qt::NoModifier,
                      (*chart_.markerPlace(2) + QPointF(3, 2)).toPoint());
    EXPECT_EQ(picked_, (std::vector<qint64>{2}));
    // Beside every marker, nothing is picked.
    QTest::mouseClick(&chart_, Qt::LeftButton, Qt::NoModifier,
                      (*chart_.markerPlace(2) + QPointF(0, 40)).toPoint());
    EXPECT_EQ(picked_.size(), 1u);
    // The campaign before it in time, and after it; the last stays the last.
    QTest::keyClick(&chart_, Qt::Key_Left);
    QTest::keyClick(&chart_, Qt::Key_Right);
    QTest::keyClick(&chart_, Qt::Key_Right);
    EXPECT_EQ(picked_, (std::vector<qint64>{2, 3, 2, 2}));
}

TEST_F(CareerChartTest, AMarkersTooltipSaysWhoseCampaignItIs) {
    chart_.setCampaigns(career, endedOnly);
    const QPoint at = chart_.markerPlace(2)->toPoint();
    QHelpEvent help(QEvent::ToolTip, at, chart_.mapToGlobal(at));
    QApplication::sendEvent(&chart_, &help);
    EXPECT_EQ(QToolTip::text(), u"P2: 4385, 2026-03-09");
    QHelpEvent beside(QEvent::ToolTip, at + QPoint(0, 40), chart_.mapToGlobal(at + QPoint(0, 40)));
    QApplication::sendEvent(&chart_, &beside);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

TEST_F(CareerChartTest, NoCampaignWithAScoreDrawsNoMarker) {
    chart_.setCampaigns({career[3]}, endedOnly);
    EXPECT_EQ(chart_.markerCount(), 0);
    EXPECT_TRUE(chart_.lineLabels().isEmpty());
    QTest::mouseClick(&chart_, Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
    EXPECT_TRUE(picked_.empty());
}

}  // namespace

}  // namespace marvek::history_view
