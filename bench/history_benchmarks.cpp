// SPDX-License-Identifier: GPL-3.0-or-later
// The campaign history: recording a battle with its history row against the same durable
// steps done bare, reading a long history for the window, and the export.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <initializer_list>

#include "bench_form.h"
#include "bench_states.h"
#include "campaign/campaign_file.h"
#include "click_meter.h"
#include "form/line_file.h"
#include "history/history_store.h"

namespace marvek::bench {

namespace {

QList<QByteArray> floorLines(int turn) {
    QList<QByteArray> lines;
    for (int line = 1; line <= 100; ++line)
        lines.append(QByteArray::number(line <= 30 ? line * 7 + turn : 0));
    return lines;
}

// The bare durable steps of a recorded battle: a 100-line file saved durably as the program
// saves its data files (written beside, flushed, renamed, its folder flushed, the earlier
// generation kept), and one SQLite transaction of one row on a database kept as history.db
// is (WAL, synchronous FULL).
class BareSteps {
public:
    explicit BareSteps(const QString& directory)
        : path_(QDir(directory).filePath(QStringLiteral("bare.dat"))) {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        database.setDatabaseName(QDir(directory).filePath(QStringLiteral("bare.db")));
        database.open();
        QSqlQuery query(database);
        for (const char* statement :
             {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
              "CREATE TABLE rows (id INTEGER PRIMARY KEY, a TEXT, b REAL, c TEXT)"})
            query.exec(QString::fromLatin1(statement));
    }
    ~BareSteps() { QSqlDatabase::removeDatabase(QStringLiteral("bare")); }

    bool run(int turn) {
        QString error;
        if (!writeLineFile(path_, floorLines(turn % 2), &error))
            return false;
        QSqlDatabase database = QSqlDatabase::database(QStringLiteral("bare"));
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        query.prepare(QStringLiteral("INSERT INTO rows (a, b, c) VALUES (?, ?, ?)"));
        query.addBindValue(QStringLiteral("MOSCOW"));
        query.addBindValue(turn * 100.0);
        query.addBindValue(QStringLiteral("2026-01-01T00:00:00.000+00:00"));
        return query.exec() && query.exec(QStringLiteral("COMMIT"));
    }

private:
    QString path_;
};

// "OK" with the campaign history attached, against the bare steps in the same directory,
// taking turns in one run.
void BM_RecordingWithHistoryOverBareSteps(benchmark::State& state) {
    BenchForm bench;
    history::HistoryStore store(bench.form().dataDirectory(), {});
    bench.form().setCampaignHistory(&store);
    battleChosen(bench);
    const BenchState start = takeState(bench);
    BareSteps bare(bench.form().dataDirectory());
    ClickMeter bareMeter;
    ClickMeter recording;
    int turn = 0;
    for (auto _ : state) {
        bool done = false;
        bareMeter.measure([&] { done = bare.run(turn++); });
        if (!done) {
            state.SkipWithError("the bare steps failed");
            return;
        }
        putState(bench, start, true);
        state.SetIterationTime(recording.measure([&] { bench.click("ComSBAT"); }));
    }
    if (store.campaigns().empty())
        state.SkipWithError("the history kept no campaign");
    bench.form().setCampaignHistory(nullptr);
    bareMeter.report(state, "bare_");
    recording.report(state, "record_");
    state.counters["ratio"] = recording.median() / bareMeter.median();
}
BENCHMARK(BM_RecordingWithHistoryOverBareSteps)
    ->Name("history/recording_over_bare_steps")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

constexpr int longHistoryCampaigns = 1000;
constexpr int battlesPerCampaign = 50;

// A history.db in `directory` of `campaigns` ended campaigns of `battles` battles each, written
// in one go.
void writeLongHistory(const QString& directory, int campaigns, int battles) {
    {
        // The store makes the database with its schema.
        history::HistoryStore store(directory, {});
        store.open();
    }
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("long"));
        database.setDatabaseName(QDir(directory).filePath(history::historyFileName));
        database.open();
        QSqlQuery query(database);
        query.exec(QStringLiteral("BEGIN"));
        QSqlQuery campaign(database);
        campaign.prepare(
            QStringLiteral("INSERT INTO campaigns (id, player, game, type, difficulty, started, "
                           "ended, war_outcome, final_score, hall_of_fame_row, state) "
                           "VALUES (?, ?, 'MARVEK II', 'ALTERNATE', '150', ?, ?, 'VICTORY', ?, "
                           "NULL, 'ended')"));
        QSqlQuery battle(database);
        battle.prepare(QStringLiteral(
            "INSERT INTO battles VALUES (?, ?, ?, ?, 'MOSCOW', 'VICTORY', 700, ?, 'BLITZKRIEG', "
            "1, 0, 3, 4.5, 0, ?, ?, 0)"));
        const QString time = QStringLiteral("2026-01-01T12:00:00.000+01:00");
        for (int c = 1; c <= campaigns; ++c) {
            campaign.addBindValue(c);
            campaign.addBindValue(QStringLiteral("PLAYER %1").arg(c));
            campaign.addBindValue(time);
            campaign.addBindValue(time);
            campaign.addBindValue(3000.0 + c);
            campaign.exec();
            for (int b = 1; b <= battles; ++b) {
                battle.addBindValue(c);
                battle.addBindValue(b);
                battle.addBindValue(b);
                battle.addBindValue(b % 23 + 1);
                battle.addBindValue(700.0 * b);
                battle.addBindValue(time);
                battle.addBindValue(b);
                battle.exec();
            }
        }
        query.exec(QStringLiteral("COMMIT"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("long"));
}

// A history.db of 1,000 ended campaigns of 50 battles each.
class LongHistory {
public:
    LongHistory() { writeLongHistory(dir_.path(), longHistoryCampaigns, battlesPerCampaign); }
    QString directory() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// What the history window reads when it opens: every campaign and the chosen one's battles,
// from a store already open, and from one opened for it (its check and reconciling included).
void BM_ReadForTheWindow(benchmark::State& state) {
    LongHistory history;
    const bool opening = state.range(0) != 0;
    history::HistoryStore open(history.directory(), {});
    open.open();
    ClickMeter meter(64);
    for (auto _ : state) {
        std::unique_ptr<history::HistoryStore> fresh;
        size_t rows = 0;
        state.SetIterationTime(meter.measure([&] {
            history::HistoryStore* store = &open;
            if (opening) {
                fresh = std::make_unique<history::HistoryStore>(history.directory(),
                                                                history::HistoryStore::Warning{});
                store = fresh.get();
            }
            const auto campaigns = store->campaigns();
            rows = campaigns.size() + store->battles(campaigns.back().id).size();
        }));
        if (rows != longHistoryCampaigns + battlesPerCampaign) {
            state.SkipWithError("the history was not read whole");
            return;
        }
    }
    meter.report(state);
}
BENCHMARK(BM_ReadForTheWindow)
    ->Name("history/read_1000_campaigns_for_the_window")
    ->ArgName("opening")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Every value of the rows of each statement read and dropped.
size_t bareSelect(const QString& directory, std::initializer_list<const char*> statements) {
    size_t values = 0;
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("select"));
        database.setDatabaseName(QDir(directory).filePath(history::historyFileName));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        database.open();
        for (const char* statement : statements) {
            QSqlQuery query(database);
            query.setForwardOnly(true);
            query.exec(QString::fromLatin1(statement));
            const int columns = query.record().count();
            while (query.next()) {
                for (int i = 0; i < columns; ++i)
                    values += query.value(i).isValid() ? 1 : 0;
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("select"));
    return values;
}

// The command line's export of a history, taking turns with the bare SELECTs of the same rows:
// every value of both tables once, the least an export can cost (select_, ratio), and that with
// the second read of the battles the scenario statistics are counted from (select_twice_,
// ratio_to_both_reads).
void exportOverBareSelect(benchmark::State& state, const QString& directory) {
    QTemporaryDir out;
    ClickMeter bare(64);
    ClickMeter bareTwice(64);
    ClickMeter exporting(64);
    for (auto _ : state) {
        bare.measure([&] {
            benchmark::DoNotOptimize(
                bareSelect(directory, {"SELECT * FROM campaigns", "SELECT * FROM battles"}));
        });
        bareTwice.measure([&] {
            benchmark::DoNotOptimize(bareSelect(
                directory, {"SELECT * FROM campaigns", "SELECT * FROM battles",
                            "SELECT campaign, scenario_number, scenario, outcome, points "
                            "FROM battles"}));
        });
        history::ExportResult result;
        state.SetIterationTime(
            exporting.measure([&] { result = history::exportHistory(directory, out.path()); }));
        if (!result.ok()) {
            state.SkipWithError(qPrintable(result.problem));
            return;
        }
    }
    bare.report(state, "select_");
    bareTwice.report(state, "select_twice_");
    exporting.report(state, "export_");
    state.counters["export_s"] = exporting.median();
    state.counters["ratio"] = exporting.median() / bare.median();
    state.counters["ratio_to_both_reads"] = exporting.median() / bareTwice.median();
}

void BM_ExportOverBareSelect(benchmark::State& state) {
    LongHistory history;
    exportOverBareSelect(state, history.directory());
}
BENCHMARK(BM_ExportOverBareSelect)
    ->Name("history/export_1000_campaigns_over_bare_select")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A history of 20,000 ended campaigns of 60 battles in the data folder of a form, written once
// for the benchmarks of this program that need one: it takes a while.
struct VeryLongHistory {
    BenchForm bench;
    VeryLongHistory() { writeLongHistory(bench.form().dataDirectory(), 20000, 60); }
};

BenchForm& veryLongHistory() {
    static VeryLongHistory history;
    return history.bench;
}

void BM_ExportOfAVeryLongHistory(benchmark::State& state) {
    exportOverBareSelect(state, veryLongHistory().form().dataDirectory());
}
BENCHMARK(BM_ExportOfAVeryLongHistory)
    ->Name("history/export_20000_campaigns_of_60_battles_over_bare_select")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The first "OK" of a run on a history of 20,000 campaigns of 60 battles, the history opened by
// it (its checks and the reconciling with sav.dat included), against the same "OK" without a
// history, taking turns.
void BM_FirstOkOfARunOnAVeryLongHistory(benchmark::State& state) {
    BenchForm& bench = veryLongHistory();
    battleChosen(bench);
    const BenchState start = takeState(bench);
    ClickMeter bare(16);
    ClickMeter first(16);
    for (auto _ : state) {
        putState(bench, start, true);
        bare.measure([&] { bench.click("ComSBAT"); });
        putState(bench, start, true);
        history::HistoryStore store(bench.form().dataDirectory(), {});
        bench.form().setCampaignHistory(&store);
        state.SetIterationTime(first.measure([&] { bench.click("ComSBAT"); }));
        bench.form().setCampaignHistory(nullptr);
        if (!store.runningCampaign()) {
            state.SkipWithError("the history recorded nothing");
            return;
        }
    }
    bare.report(state, "without_history_");
    first.report(state, "first_ok_");
    state.counters["ratio"] = first.median() / bare.median();
}
BENCHMARK(BM_FirstOkOfARunOnAVeryLongHistory)
    ->Name("history/first_ok_of_a_run_20000_campaigns")
    ->UseManualTime()
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace marvek::bench
