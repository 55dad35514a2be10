// SPDX-License-Identifier: GPL-3.0-or-later
// The history window's search and days on real widgets: over the players, the scenarios and
// the notes of the program's own history, and the days campaigns were played; both kept from
// one run to the next, and both applied to the tables, the per-game lines, the statistics and
// the export.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <QDateEdit>
#include <memory>
#include <optional>

#include "history/history_store.h"
#include "history_view_fixture.h"
#include "history_wiring.h"
#include "plain_history.h"

namespace marvek::testing {
namespace {

using history::CampaignRecord;
using history::CampaignState;

// A day field of the filter, whose earliest date reads "any".
void setDay(QDateEdit* field, const std::optional<QDate>& day) {
    field->setDate(day ? *day : field->minimumDate());
}
std::optional<QDate> dayOf(const QDateEdit* field) {
    return field->date() == field->minimumDate() ? std::nullopt
                                                 : std::optional<QDate>(field->date());
}

class SearchAndDatesTest : public HistoryViewFixture {
protected:
    static QStringList players(QWidget* history) {
        auto* table = part<QTableView>(history, "campaignTable");
        int player = 0;
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            if (table->model()->headerData(c, Qt::Horizontal).toString() == u"Player")
                player = c;
        }
        QStringList names;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            names << table->model()->index(row, player).data().toString();
        names.sort();
        return names;
    }
    // Types the search as the player does, and waits for the table to take it.
    static void search(QWidget* history, const QString& text, const QStringList& expected) {
        auto* box = part<QLineEdit>(history, "searchFilter");
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        EXPECT_TRUE(QTest::qWaitFor([&] { return players(history) == expected; }))
            << text.toStdString() << ": " << players(history).join(u' ').toStdString();
    }
    // The count of scenarios.csv's MADRID row, as the window's export writes it.
    QByteArray exportedMadrid(QWidget* history, const QString& folder) {
        EXPECT_TRUE(QDir().mkpath(folder));
        answerFileDialog(folder);
        QTest::mouseClick(part<QPushButton>(history, "exportCsv"), Qt::LeftButton);
        QFile file(QDir(folder).filePath(QStringLiteral("scenarios.csv")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("MARVEK II,1,"))
                return line.trimmed();
        }
        return {};
    }
};

TEST_F(SearchAndDatesTest, SearchFindsPlayersScenariosAndNotesAndIsKept) {
    startWithStore();
    const auto newCampaign = [this](const char* player, int battles) {
        typeName(QString::fromLatin1(player));
        for (const char* button : {"ComGAM", "ComGAM", "ComCAMP", "ComDIF"})
            click(QString::fromLatin1(button));
        for (int b = 0; b < battles; ++b)
            recordBattle();
    };
    // K.ARNSBERG fights at MADRID and CIECHANOW; W.MODEL, after him, at MADRID only.
    newCampaign("K.ARNSBERG", 2);
    dialogs().answer(true);
    click(QStringLiteral("ComDELCAR"));
    newCampaign("W.MODEL", 1);
    const std::vector<CampaignRecord> recorded = store_->campaigns();
    ASSERT_EQ(recorded.size(), 2u);
    ASSERT_TRUE(store_->setCampaignNote(recorded[1].id, QStringLiteral("Rain at Kursk")));
    ASSERT_TRUE(store_->setBattleNote(recorded[0].id, 1, QStringLiteral("the Bridge held")));

    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    part<QCheckBox>(shown, "showSetAside")->click();
    const QStringList both{"K.ARNSBERG", "W.MODEL"};
    EXPECT_EQ(players(shown), both);
    EXPECT_EQ(exportedMadrid(shown, path(QStringLiteral("all"))),
              "MARVEK II,1,MADRID,2,2,,0,,0,0,0,1000");

    struct Case {
        const char* text;
        QStringList players;
    };
    const Case cases[] = {
        {"model", {"W.MODEL"}},      // a player, whatever the case
        {"ciech", {"K.ARNSBERG"}},   // a scenario
        {"madrid", both},            // a scenario of both
        {"KURSK", {"W.MODEL"}},      // a campaign note
        {"bridge", {"K.ARNSBERG"}},  // a battle note
        {"nowhere", {}},
        {"", both},
    };
    for (const Case& c : cases)
        search(shown, QString::fromLatin1(c.text), c.players);

    // The per-game line, the statistics and the export count only what the search shows.
    search(shown, QStringLiteral("ciech"), {"K.ARNSBERG"});
    EXPECT_TRUE(part<QLabel>(shown, "gameSummaries")->text().contains(u"1 of 2 campaigns shown"));
    auto* statistics = part<QTableView>(shown, "scenarioStatistics");
    part<QTabWidget>(shown, "campaignTabs")->setCurrentWidget(statistics);
    ASSERT_TRUE(statistics->isVisible());
    // Counted apart at their first look.
    auto* counting = part<QLabel>(shown, "statisticsCounting");
    ASSERT_TRUE(QTest::qWaitFor([counting] { return counting->isHidden(); }));
    EXPECT_EQ(statistics->model()->index(0, 3).data().toString(), u"1");
    EXPECT_EQ(exportedMadrid(shown, path(QStringLiteral("searched"))),
              "MARVEK II,1,MADRID,1,1,,0,,0,0,0,1000");

    // A battle at CIECHANOW for W.MODEL: the search follows the history.
    click(QStringLiteral("ComLBT"));
    click(QStringLiteral("ComOUT"));
    click(QStringLiteral("ComSBAT"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return players(shown) == both; }))
        << players(shown).join(u' ').toStdString();

    // Kept from one run to the next, and applied at the opening.
    search(shown, QStringLiteral("model"), {"W.MODEL"});
    shown->close();
    wireHistoryWindow(restart(), *store_);
    QWidget* again = openWithKeys();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(part<QLineEdit>(again, "searchFilter")->text(), u"model");
    EXPECT_EQ(players(again), QStringList{"W.MODEL"});
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join(QLatin1Char('\n')).toStdString();
}

CampaignRecord playedOn(qint64 id, const char* player, int firstDay, int lastDay) {
    CampaignRecord c;
    c.id = id;
    c.player = QString::fromLatin1(player);
    c.game = QStringLiteral("MARVEK I");
    c.state = CampaignState::Ended;
    c.started = QDateTime(QDate(2026, 3, firstDay), QTime(10, 0));
    c.ended = QDateTime(QDate(2026, 3, lastDay), QTime(22, 0));
    return c;
}

TEST_F(SearchAndDatesTest, DaysShowTheCampaignsPlayedBetweenThemAndAreKept) {
    PlainHistory history;
    history.campaigns = {playedOn(1, "MARCH", 1, 3), playedOn(2, "MIDDLE", 10, 12),
                         playedOn(3, "LATE", 20, 25)};
    // Imported from the hall of fame: no dates.
    CampaignRecord imported;
    imported.id = -1;
    imported.player = QStringLiteral("OLD GUARD");
    imported.game = QStringLiteral("MARVEK I");
    imported.state = CampaignState::Entered;
    imported.imported = true;
    history.campaigns.insert(history.campaigns.begin(), imported);
    start().setHistoryAccess(std::make_unique<PlainHistoryAccess>(history));
    QWidget* shown = openWithKeys();
    ASSERT_NE(shown, nullptr);
    auto* from = part<QDateEdit>(shown, "fromFilter");
    auto* to = part<QDateEdit>(shown, "toFilter");
    EXPECT_EQ(from->text(), u"any");
    EXPECT_EQ(players(shown), (QStringList{"LATE", "MARCH", "MIDDLE", "OLD GUARD"}));

    struct Case {
        const char* name;
        std::optional<QDate> from;
        std::optional<QDate> to;
        QStringList players;
    };
    const Case cases[] = {
        {"on its last day", QDate(2026, 3, 3), std::nullopt, {"LATE", "MIDDLE", "MARCH"}},
        {"after its last day", QDate(2026, 3, 4), std::nullopt, {"LATE", "MIDDLE"}},
        {"on its first day", std::nullopt, QDate(2026, 3, 10), {"MARCH", "MIDDLE"}},
        {"while it runs", QDate(2026, 3, 11), QDate(2026, 3, 11), {"MIDDLE"}},
        {"between campaigns", QDate(2026, 3, 13), QDate(2026, 3, 19), {}},
        {"both days any", std::nullopt, std::nullopt, {"LATE", "MARCH", "MIDDLE", "OLD GUARD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDay(from, c.from);
        setDay(to, c.to);
        QStringList expected = c.players;
        expected.sort();
        EXPECT_EQ(players(shown), expected);
    }

    // Delete over the whole date makes it "any" again.
    setDay(from, QDate(2026, 3, 4));
    EXPECT_EQ(players(shown), (QStringList{"LATE", "MIDDLE"}));
    from->setFocus();
    from->selectAll();
    QTest::keyClick(from, Qt::Key_Delete);
    EXPECT_EQ(dayOf(from), std::nullopt);
    EXPECT_EQ(players(shown).size(), 4);

    // Kept from one run to the next.
    setDay(to, QDate(2026, 3, 10));
    shown->close();
    restart().setHistoryAccess(std::make_unique<PlainHistoryAccess>(history));
    QWidget* again = openWithKeys();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(dayOf(part<QDateEdit>(again, "toFilter")), QDate(2026, 3, 10));
    EXPECT_EQ(dayOf(part<QDateEdit>(again, "fromFilter")), std::nullopt);
    EXPECT_EQ(players(again), (QStringList{"MARCH", "MIDDLE"}));
}

}  // namespace
}  // namespace marvek::testing
