// SPDX-License-Identifier: GPL-3.0-or-later
// The CAMPAIGN HISTORY window opening on a long history, 1,000 campaigns of 50 battles each
// with the last one running, read from history.db through the program's own store, against
// the bare reads of the same rows (every campaign, and the running campaign's battles) in the
// same run. Opening is from the call to the window on screen and painted whole; the window's
// module is loaded once, before the measured runs, as it is at the first Ctrl+H, and that
// first opening is reported apart (first_open_ms). Then another campaign chosen in its list,
// and the scenario statistics of the same history.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/history_window_host.h"
#include "app/store_access.h"
#include "click_meter.h"
#include "history/history_problem.h"
#include "history/history_schema.h"
#include "history/history_store.h"
#include "history/recorded_time.h"
#include "history/scenario_statistics.h"

namespace marvek::bench {

namespace {

constexpr int campaignCount = 1000;
constexpr int battlesEach = 50;

const char* const outcomes[] = {"BRIL.VICTORY", "MAJOR VICTORY", "VICTORY", "MINOR VICTORY",
                                "TAC.VICTORY",  "LOSS",          "RETREAT"};

// history.db in the program's schema, filled in one transaction with bound values: `campaigns`
// campaigns of `length` battles each, the last one running.
void fillHistory(const QString& file, int campaigns, int length) {
    const QString connection = QStringLiteral("fill");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(file);
        if (!database.open())
            qFatal("cannot make %s", qPrintable(file));
        try {
            history::migrateSchema(database);
        } catch (const history::HistoryProblem& problem) {
            qFatal("cannot make %s: %s", qPrintable(file), qPrintable(problem.reason));
        }
        QSqlQuery(database).exec(QStringLiteral("BEGIN"));
        QSqlQuery campaign(database);
        campaign.prepare(QStringLiteral(
            "INSERT INTO campaigns (id, player, game, type, difficulty, started, ended, "
            "war_outcome, final_score, hall_of_fame_row, state) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery battle(database);
        battle.prepare(QStringLiteral(
            "INSERT INTO battles (campaign, \"order\", battle, scenario_number, scenario, "
            "outcome, points, campaign_score, war_phase, medals, second_medals, england, "
            "russia, usa, recorded, battles_after, retreats_after) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDateTime start(QDate(2020, 1, 1), QTime(12, 0));
        for (int c = 1; c <= campaigns; ++c) {
            const bool running = c == campaigns;
            // As the program writes a time: with its offset from UTC.
            const QString day = history::recordedTimeText(start.addDays(c));
            const QVariantList values{
                c,
                QStringLiteral("GENERAL %1").arg(c),
                c % 2 ? QStringLiteral("MARVEK I") : QStringLiteral("MARVEK II"),
                QStringLiteral("STANDARD"),
                c % 2 ? QStringLiteral("HARD") : QStringLiteral("150"),
                day,
                day,
                running ? QVariant() : QStringLiteral("VICTORY"),
                running ? QVariant() : QVariant(1000.0 + c * 7 % 5000),
                QVariant(),
                running ? QStringLiteral("open") : QStringLiteral("ended")};
            for (const QVariant& value : values)
                campaign.addBindValue(value);
            campaign.exec();
            double score = 0;
            for (int b = 1; b <= length; ++b) {
                const QString outcome = QString::fromLatin1(outcomes[(c + b) % 7]);
                const double points =
                    outcome == QLatin1String("RETREAT") ? 0 : 50.0 + (b * 37) % 400;
                score += points;
                const QVariantList row{c,
                                       b,
                                       b,
                                       b % 80 + 1,
                                       QStringLiteral("SCENARIO %1").arg(b),
                                       outcome,
                                       points,
                                       score,
                                       QStringLiteral("BLITZKRIEG"),
                                       b / 10,
                                       b / 20,
                                       0.0,
                                       0.0,
                                       0.0,
                                       day,
                                       b,
                                       0};
                for (const QVariant& value : row)
                    battle.addBindValue(value);
                battle.exec();
            }
        }
        QSqlQuery(database).exec(QStringLiteral("COMMIT"));
    }
    QSqlDatabase::removeDatabase(connection);
}

struct LongHistory {
    QTemporaryDir folder;
    std::unique_ptr<history::HistoryStore> store;
    explicit LongHistory(int campaigns = campaignCount, int battles = battlesEach) {
        fillHistory(folder.filePath(history::historyFileName), campaigns, battles);
        store = std::make_unique<history::HistoryStore>(
            folder.path(), [](const QString& message) { qFatal("%s", qPrintable(message)); });
        store->open();
    }
};

LongHistory& longHistory() {
    static LongHistory history;
    return history;
}

// The rows the window shows, read bare: every campaign with its battle count, and the running
// campaign's battles.
std::size_t bareRead(const QSqlDatabase& database) {
    std::size_t values = 0;
    QSqlQuery campaigns(database);
    campaigns.exec(
        QStringLiteral("SELECT c.*, count(b.\"order\") FROM campaigns c LEFT JOIN battles b "
                       "ON b.campaign = c.id GROUP BY c.id ORDER BY c.id"));
    while (campaigns.next()) {
        for (int i = 0; i < 13; ++i)
            values += campaigns.value(i).isValid();
    }
    QSqlQuery battles(database);
    battles.prepare(QStringLiteral("SELECT * FROM battles WHERE campaign = ? ORDER BY \"order\""));
    battles.addBindValue(campaignCount);
    battles.exec();
    while (battles.next()) {
        for (int i = 0; i < 17; ++i)
            values += battles.value(i).isValid();
    }
    return values;
}

void BM_HistoryWindowOpening(benchmark::State& state) {
    LongHistory& history = longHistory();
    StoreHistoryAccess access(*history.store);
    QWidget mainWindow;
    double firstOpening = 0;
    {
        // The module and the chart library, loaded at the first opening of a run.
        HistoryWindowHost first(&mainWindow);
        first.setAccess(access);
        QString reason;
        ClickMeter once;
        firstOpening = once.measure([&] {
            if (!first.open(&reason))
                qFatal("%s", qPrintable(reason));
            first.window()->repaint();
            QApplication::processEvents();
        });
    }
    const QString connection = QStringLiteral("bare");
    {
        QSqlDatabase bare = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        bare.setDatabaseName(history.folder.filePath(history::historyFileName));
        bare.open();
        ClickMeter read;
        ClickMeter opening;
        for (auto _ : state) {
            read.measure([&] { benchmark::DoNotOptimize(bareRead(bare)); });
            HistoryWindowHost host(&mainWindow);
            host.setAccess(access);
            state.SetIterationTime(opening.measure([&] {
                host.open(nullptr);
                host.window()->repaint();
                QApplication::processEvents();
            }));
        }
        read.report(state, "bare_read_");
        opening.report(state, "open_");
        state.counters["ratio"] = opening.median() / read.median();
        state.counters["first_open_ms"] = firstOpening * 1e3;
    }
    QSqlDatabase::removeDatabase(connection);
}
BENCHMARK(BM_HistoryWindowOpening)
    ->Name("history_window/open_on_1000_campaigns_of_50_battles")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// Another campaign chosen in the window's list, from one of 50 battles to the next, whose
// outcomes fall on other battles: until the window has shown its chart and battles, painted.
void BM_AnotherCampaignChosen(benchmark::State& state) {
    LongHistory& history = longHistory();
    StoreHistoryAccess access(*history.store);
    QWidget mainWindow;
    HistoryWindowHost host(&mainWindow);
    host.setAccess(access);
    if (!host.open(nullptr))
        qFatal("the history window did not open");
    auto* campaigns = host.window()->findChild<QTableView*>(QStringLiteral("campaignTable"));
    if (!campaigns)
        qFatal("no campaign table");
    ClickMeter choosing;
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        state.SetIterationTime(choosing.measure([&] {
            campaigns->selectionModel()->setCurrentIndex(
                campaigns->model()->index(row, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            host.window()->repaint();
        }));
    }
    choosing.report(state, "choose_");
    state.counters["choose_ms"] = choosing.median() * 1e3;
}
BENCHMARK(BM_AnotherCampaignChosen)
    ->Name("history_window/another_of_1000_campaigns_of_50_battles_chosen")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Every value of every row of `sql`, read bare.
std::size_t everyValue(const QSqlDatabase& database, const QString& sql) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.exec(sql);
    const int columns = query.record().count();
    std::size_t values = 0;
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            values += query.value(i).isValid();
    }
    return values;
}

// The scenario statistics of the same history: the tallies read from history.db and folded
// over every campaign, as the window does when its statistics are first shown after a change
// (statistics_ms); the fold alone, as at each change of the filter (fold_ms); against the bare
// SELECT of the battles' values the tallies are counted from, through Qt SQL (ratio), and the
// same tallies counted by SQLite's own GROUP BY, bare (group_by_ratio).
void BM_ScenarioStatistics(benchmark::State& state) {
    LongHistory& history = longHistory();
    const std::vector<history::CampaignRecord> campaigns = history.store->campaigns();
    const QString connection = QStringLiteral("bare-tallies");
    {
        QSqlDatabase bare = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        bare.setDatabaseName(history.folder.filePath(history::historyFileName));
        bare.open();
        ClickMeter read;
        ClickMeter groupBy;
        ClickMeter statistics;
        ClickMeter fold;
        const history::ScenarioTallies tallies = history.store->scenarioTallies();
        for (auto _ : state) {
            read.measure([&] {
                benchmark::DoNotOptimize(everyValue(
                    bare, QStringLiteral("SELECT campaign, scenario_number, scenario, outcome, "
                                         "points FROM battles")));
            });
            groupBy.measure([&] {
                benchmark::DoNotOptimize(everyValue(
                    bare, QStringLiteral("SELECT campaign, scenario_number, scenario, outcome, "
                                         "count(*), total(points) FROM battles GROUP BY campaign, "
                                         "scenario_number, scenario, outcome")));
            });
            state.SetIterationTime(statistics.measure([&] {
                benchmark::DoNotOptimize(
                    history::scenarioStatistics(history.store->scenarioTallies(), campaigns));
            }));
            fold.measure(
                [&] { benchmark::DoNotOptimize(history::scenarioStatistics(tallies, campaigns)); });
        }
        read.report(state, "bare_select_");
        groupBy.report(state, "bare_group_by_");
        statistics.report(state, "statistics_");
        state.counters["statistics_ms"] = statistics.median() * 1e3;
        state.counters["fold_ms"] = fold.median() * 1e3;
        state.counters["ratio"] = statistics.median() / read.median();
        state.counters["group_by_ratio"] = groupBy.median() / read.median();
    }
    QSqlDatabase::removeDatabase(connection);
}
BENCHMARK(BM_ScenarioStatistics)
    ->Name("history_window/scenario_statistics_of_1000_campaigns_of_50_battles")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The very long history, 20,000 campaigns of 60 battles with the last one running, read through
// the program's store, and the main window the history window opens over.
struct VeryLongHistory {
    static constexpr int campaigns = 20000;
    static constexpr int length = 60;
    LongHistory history{campaigns, length};
    StoreHistoryAccess access{*history.store};
    QWidget mainWindow;
    std::unique_ptr<HistoryWindowHost> host;
    ClickMeter firstOpening;
    int battles = length;

    // The window opened for the first time in the run (firstOpening), following the store's
    // changes as the program's own does.
    void openFollowing() {
        host = std::make_unique<HistoryWindowHost>(&mainWindow);
        host->setAccess(access);
        QObject::connect(history.store.get(), &history::HistoryStore::changed, &mainWindow,
                         [this] { host->refresh(); });
        firstOpening.measure([&] {
            if (!host->open(nullptr))
                qFatal("the history window did not open");
            host->window()->repaint();
            QApplication::processEvents();
        });
    }

    // An "OK" in the running campaign, recorded in the store, and the events it sets off.
    void recordBattle() {
        ++battles;
        RecordedBattle battle;
        battle.campaign = {QStringLiteral("GENERAL %1").arg(campaigns),
                           QStringLiteral("MARVEK II"),
                           QStringLiteral("STANDARD"),
                           QStringLiteral("150"),
                           QString::number(battles),
                           QStringLiteral("0")};
        battle.scenarioNumber = QString::number(battles % 80 + 1);
        battle.scenario = QStringLiteral("SCENARIO %1").arg(battles);
        battle.outcome = QStringLiteral("VICTORY");
        battle.points = 100;
        battle.battles = QString::number(battles);
        battle.retreats = QStringLiteral("0");
        battle.campaignScore = QString::number(100 * battles);
        battle.warPhase = QStringLiteral("BLITZKRIEG");
        history.store->battleRecorded(battle);
        QApplication::processEvents();
    }
};

// A very long history, 20,000 campaigns of 60 battles: the window's first opening in a run,
// which reads every campaign (first_open_ms, as at the first Ctrl+H with the module loaded), its
// openings after, which read what changed since (open_ms), and an "OK" recorded in the running
// campaign while the window is open and follows it (ok_open_ms, until the window has taken the
// change and painted it), against the same "OK" with the window closed in the same run
// (ok_closed_ms; ratio); the scenario statistics shown for the first time, until the window
// answers again while it reads every battle's tally apart (first_statistics_ms); and the same
// "OK" with the window open on them once counted, which follow it too (ok_statistics_ms).
void BM_VeryLongHistory(benchmark::State& state) {
    VeryLongHistory window;
    window.openFollowing();
    HistoryWindowHost& host = *window.host;
    const auto recordBattle = [&] { window.recordBattle(); };
    ClickMeter opening;
    ClickMeter okOpen;
    ClickMeter okStatistics;
    ClickMeter okClosed;
    // The statistics tab shown for the first time, which reads every battle's tally.
    ClickMeter firstStatistics;
    bool statisticsShown = false;
    ClickMeter laterStatistics;
    for (auto _ : state) {
        host.window()->hide();
        state.SetIterationTime(opening.measure([&] {
            host.open(nullptr);
            host.window()->repaint();
            QApplication::processEvents();
        }));
        okOpen.measure([&] {
            recordBattle();
            host.window()->repaint();
        });
        auto* tabs = host.window()->findChild<QTabWidget*>(QStringLiteral("campaignTabs"));
        const auto showStatistics = [&] {
            tabs->setCurrentIndex(1);
            host.window()->repaint();
        };
        if (statisticsShown)
            laterStatistics.measure(showStatistics);
        else
            firstStatistics.measure(showStatistics);
        statisticsShown = true;
        // Counted apart: the "OK" below is one on the statistics shown.
        auto* counting = host.window()->findChild<QLabel*>(QStringLiteral("statisticsCounting"));
        while (counting && !counting->isHidden())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        okStatistics.measure([&] {
            recordBattle();
            host.window()->repaint();
        });
        tabs->setCurrentIndex(0);
        host.window()->hide();
        okClosed.measure(recordBattle);
    }
    opening.report(state, "open_");
    okOpen.report(state, "ok_open_");
    okStatistics.report(state, "ok_statistics_");
    okClosed.report(state, "ok_closed_");
    state.counters["first_open_ms"] = window.firstOpening.median() * 1e3;
    state.counters["first_statistics_ms"] = firstStatistics.median() * 1e3;
    state.counters["later_statistics_ms"] = laterStatistics.median() * 1e3;
    state.counters["open_ms"] = opening.median() * 1e3;
    state.counters["ok_open_ms"] = okOpen.median() * 1e3;
    state.counters["ok_statistics_ms"] = okStatistics.median() * 1e3;
    state.counters["ok_closed_ms"] = okClosed.median() * 1e3;
    state.counters["ratio"] = okOpen.median() / okClosed.median();
}
BENCHMARK(BM_VeryLongHistory)
    ->Name("history_window/on_20000_campaigns_of_60_battles")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// The same very long history, 20,000 campaigns of 60 battles, in a window opened afresh each
// time: the scenario statistics' first look, counted apart, from the click on its tab to the
// window's next answer (statistics_answer_ms) and to the statistics shown (counting_ms), with
// the longest the window stood without answering meanwhile (longest_wait_ms, taken by a timer
// every 10 ms); against the bare SELECT of the values the tallies are counted from
// (bare_select_ms; counting_ratio) and the same count on the window's own thread, as it was
// made before (frozen_ms); another game chosen in the filter, counted apart over the tallies
// kept, until the window answers (filter_answer_ms) and until shown (filter_counting_ms), the
// longest wait taking these in too, against the same choice on the campaign table
// (filter_on_table_ms). Then the career view opened on the same window, until painted
// (career_ms), against the bare read of every campaign (bare_campaigns_ms; career_ratio).
void BM_LongHistoryStaysResponsive(benchmark::State& state) {
    VeryLongHistory window;
    LongHistory& history = window.history;
    const QString connection = QStringLiteral("bare-responsive");
    {
        QSqlDatabase bare = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        bare.setDatabaseName(history.folder.filePath(history::historyFileName));
        bare.open();
        ClickMeter bareSelect;
        ClickMeter bareCampaigns;
        ClickMeter frozen;
        std::vector<double> answers;
        std::vector<double> filterAnswers;
        ClickMeter counting;
        ClickMeter refilter;
        ClickMeter tableRefilter;
        ClickMeter career;
        double longestWait = 0;
        for (auto _ : state) {
            bareSelect.measure([&] {
                benchmark::DoNotOptimize(everyValue(
                    bare, QStringLiteral("SELECT campaign, scenario_number, scenario, outcome, "
                                         "points FROM battles")));
            });
            bareCampaigns.measure([&] {
                benchmark::DoNotOptimize(
                    everyValue(bare, QStringLiteral("SELECT * FROM campaigns ORDER BY id")));
            });
            frozen.measure([&] {
                benchmark::DoNotOptimize(history::scenarioStatistics(
                    history.store->scenarioTallies(), history.store->campaigns()));
            });
            HistoryWindowHost host(&window.mainWindow);
            host.setAccess(window.access);
            if (!host.open(nullptr))
                qFatal("the history window did not open");
            host.window()->repaint();
            QApplication::processEvents();
            auto* tabs = host.window()->findChild<QTabWidget*>(QStringLiteral("campaignTabs"));
            auto* countingLine =
                host.window()->findChild<QLabel*>(QStringLiteral("statisticsCounting"));
            if (!tabs || !countingLine)
                qFatal("no statistics tab");
            // The window's answers: the gaps between the ticks of a timer it serves.
            QElapsedTimer sinceTick;
            double longest = 0;
            QTimer ticks;
            ticks.setInterval(10);
            QObject::connect(&ticks, &QTimer::timeout, [&] {
                longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
                sinceTick.restart();
            });
            double answered = 0;
            counting.measure([&] {
                QElapsedTimer clicked;
                clicked.start();
                tabs->setCurrentIndex(1);
                host.window()->repaint();
                answered = clicked.nsecsElapsed() / 1e9;
                sinceTick.start();
                ticks.start();
                while (!countingLine->isHidden())
                    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                ticks.stop();
            });
            answers.push_back(answered);
            state.SetIterationTime(answered);
            // The first game only, and every game again: each counted apart over the kept
            // tallies.
            auto* game = host.window()->findChild<QComboBox*>(QStringLiteral("gameFilter"));
            if (!game)
                qFatal("no game filter");
            for (const QString& choice : {QStringLiteral("MARVEK I"), game->itemText(0)}) {
                refilter.measure([&] {
                    QElapsedTimer chosen;
                    chosen.start();
                    game->setCurrentIndex(game->findText(choice));
                    Q_EMIT game->activated(game->currentIndex());
                    host.window()->repaint();
                    filterAnswers.push_back(chosen.nsecsElapsed() / 1e9);
                    sinceTick.restart();
                    ticks.start();
                    while (!countingLine->isHidden())
                        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                    ticks.stop();
                });
            }
            longestWait = std::max(longestWait, longest);
            career.measure([&] {
                tabs->setCurrentIndex(2);
                host.window()->repaint();
            });
            tabs->setCurrentIndex(0);
            // The same choices on the campaign table, for what the filter costs itself.
            for (const QString& choice : {QStringLiteral("MARVEK I"), game->itemText(0)}) {
                tableRefilter.measure([&] {
                    game->setCurrentIndex(game->findText(choice));
                    Q_EMIT game->activated(game->currentIndex());
                    host.window()->repaint();
                });
            }
        }
        bareSelect.report(state, "bare_select_");
        counting.report(state, "counting_");
        std::sort(answers.begin(), answers.end());
        std::sort(filterAnswers.begin(), filterAnswers.end());
        state.counters["bare_select_ms"] = bareSelect.median() * 1e3;
        state.counters["bare_campaigns_ms"] = bareCampaigns.median() * 1e3;
        state.counters["frozen_ms"] = frozen.median() * 1e3;
        state.counters["statistics_answer_ms"] = answers[answers.size() / 2] * 1e3;
        state.counters["counting_ms"] = counting.median() * 1e3;
        state.counters["counting_ratio"] = counting.median() / bareSelect.median();
        state.counters["longest_wait_ms"] = longestWait;
        state.counters["filter_answer_ms"] = filterAnswers[filterAnswers.size() / 2] * 1e3;
        state.counters["filter_counting_ms"] = refilter.median() * 1e3;
        state.counters["filter_on_table_ms"] = tableRefilter.median() * 1e3;
        state.counters["career_ms"] = career.median() * 1e3;
        state.counters["career_ratio"] = career.median() / bareCampaigns.median();
    }
    QSqlDatabase::removeDatabase(connection);
}
BENCHMARK(BM_LongHistoryStaysResponsive)
    ->Name("history_window/stays_responsive_on_20000_campaigns_of_60_battles")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The search on the same very long history: a player's name typed and taken (search_player_ms),
// a scenario every campaign fought (search_scenario_ms, which reads the battles), an "OK" while
// the search shows the running campaign (ok_search_ms, against ok_open_ms without one), and the
// search cleared (clear_ms); then a first opening with a search kept from the last
// (first_open_search_ms, against first_open_ms).
void BM_SearchOnVeryLongHistory(benchmark::State& state) {
    VeryLongHistory window;
    window.openFollowing();
    std::unique_ptr<HistoryWindowHost>& host = window.host;
    const auto recordBattle = [&] { window.recordBattle(); };
    const auto searchFor = [&](const QString& text) {
        auto* box = host->window()->findChild<QLineEdit*>(QStringLiteral("searchFilter"));
        if (!box)
            qFatal("no search box");
        box->setText(text);
        Q_EMIT box->returnPressed();
        host->window()->repaint();
        QApplication::processEvents();
    };
    ClickMeter okOpen;
    ClickMeter searchPlayer;
    ClickMeter searchScenario;
    ClickMeter okSearch;
    ClickMeter clear;
    for (auto _ : state) {
        okOpen.measure([&] {
            recordBattle();
            host->window()->repaint();
        });
        state.SetIterationTime(searchPlayer.measure(
            [&] { searchFor(QStringLiteral("GENERAL %1").arg(VeryLongHistory::campaigns)); }));
        okSearch.measure([&] {
            recordBattle();
            host->window()->repaint();
        });
        searchScenario.measure([&] { searchFor(QStringLiteral("scenario 7")); });
        clear.measure([&] { searchFor(QString()); });
    }
    // Kept from this window, and taken at the next first opening.
    searchFor(QStringLiteral("GENERAL %1").arg(VeryLongHistory::campaigns));
    host.reset();
    HistoryWindowHost again(&window.mainWindow);
    again.setAccess(window.access);
    ClickMeter firstSearched;
    firstSearched.measure([&] {
        again.open(nullptr);
        again.window()->repaint();
        QApplication::processEvents();
    });
    searchPlayer.report(state, "search_player_");
    state.counters["first_open_ms"] = window.firstOpening.median() * 1e3;
    state.counters["first_open_search_ms"] = firstSearched.median() * 1e3;
    state.counters["search_player_ms"] = searchPlayer.median() * 1e3;
    state.counters["search_scenario_ms"] = searchScenario.median() * 1e3;
    state.counters["clear_ms"] = clear.median() * 1e3;
    state.counters["ok_open_ms"] = okOpen.median() * 1e3;
    state.counters["ok_search_ms"] = okSearch.median() * 1e3;
    // The search is not left for the next run of the benchmarks.
    auto* box = again.window()->findChild<QLineEdit*>(QStringLiteral("searchFilter"));
    box->setText(QString());
    Q_EMIT box->returnPressed();
}
BENCHMARK(BM_SearchOnVeryLongHistory)
    ->Name("history_window/search_on_20000_campaigns_of_60_battles")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

}  // namespace

}  // namespace marvek::bench

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("marvek-general-bench"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
