// SPDX-License-Identifier: GPL-3.0-or-later
// The schema's migration on real database files: from nothing, from an earlier version, a
// newer one left alone, a failing step rolled back.

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <vector>

#include "history/history_problem.h"
#include "history/history_schema.h"
#include "support/table_row_printer.h"

namespace marvek::history {
namespace {

// A later version as a test writes it: the program's steps and one more.
const QStringList addsNotes{QStringLiteral("ALTER TABLE campaigns ADD COLUMN notes TEXT")};
// The first statement succeeds and the second fails, as no such table exists. A migration that did
// not roll back would leave "extra" in the file, and the comparison with everyTable would show it.
const QStringList failsHalfway{QStringLiteral("CREATE TABLE extra (x INTEGER)"),
                               QStringLiteral("INSERT INTO no_such_table VALUES (1)")};

// The tables of the program's current version.
const std::vector<const char*> everyTable{"battle_notes",        "battles",   "campaign_counts",
                                          "campaign_notes",      "campaigns", "gaps",
                                          "hall_of_fame_imports"};

// One row describes the file before the migration, the step added to the program's own, and what
// must be true afterwards.
struct MigrationRow {
    const char* name;
    // Only the sign counts. Any positive number has the test run the program's whole migration
    // first, so a row with 1 starts at the current version and not at version 1.
    int from;                         // the version the file is at; -1: another program's newer
    const QStringList* nextStep;      // a step after the program's own, or none
    // Here -1 stands for currentSchemaVersion() + 1, the version that the test itself gives a
    // newer file.
    int version;                      // PRAGMA user_version afterwards
    const char* problem;              // part of the reason it fails with, or none
    std::vector<const char*> tables;  // the tables afterwards
};
MARVEK_PRINT_AS_TABLE_ROW(MigrationRow)

class SchemaMigrationTest : public ::testing::TestWithParam<MigrationRow> {
protected:
    void SetUp() override {
        ASSERT_TRUE(directory_.isValid());
        database_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        database_.setDatabaseName(directory_.filePath(QStringLiteral("history.db")));
        ASSERT_TRUE(database_.open());
    }
    void TearDown() override {
        database_.close();
        // Qt wants no QSqlDatabase object left on a connection when it is removed, so the member
        // is emptied before removeDatabase().
        database_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
    }

    // A failed ASSERT returns from this helper and not from the test that called it.
    void exec(const QString& sql) {
        QSqlQuery query(database_);
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
    }
    int version() {
        QSqlQuery query(database_);
        return query.exec(QStringLiteral("PRAGMA user_version")) && query.next()
                   ? query.value(0).toInt()
                   : -1;
    }
    // The names come sorted, so everyTable has to be kept in alphabetical order to compare equal.
    std::vector<std::string> tables() {
        std::vector<std::string> names;
        QSqlQuery query(database_);
        query.exec(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                           "ORDER BY name"));
        while (query.next())
            names.push_back(query.value(0).toString().toStdString());
        return names;
    }

    QTemporaryDir directory_;
    const QString connection_ = QStringLiteral("schema-test");
    QSqlDatabase database_;
};

TEST_P(SchemaMigrationTest, BringsTheFileUpToDateOrLeavesItAsItWas) {
    const MigrationRow& row = GetParam();
    // A copy, so that a row's extra step can be appended without touching the program's own list.
    std::vector<QStringList> steps(migrationSteps().begin(), migrationSteps().end());
    if (row.from == -1) {
        exec(QStringLiteral("CREATE TABLE later (x INTEGER)"));
        exec(QStringLiteral("PRAGMA user_version = %1").arg(currentSchemaVersion() + 1));
    } else if (row.from > 0) {
        // The table campaigns must exist before ANNA's row can go in. Her row is what shows, at
        // the end, that the second migration lost no data.
        migrateSchema(database_);
        exec(
            QStringLiteral("INSERT INTO campaigns (player, game, type, difficulty, started, "
                           "ended, state) VALUES ('ANNA', 'MARVEK I', 'FULL', 'EASY', '', '', "
                           "'open')"));
    }
    // The extra step comes after the program's seven, which makes it the step to version 8. A file
    // already at 7 has just this one to run, an empty file all eight.
    if (row.nextStep)
        steps.push_back(*row.nextStep);

    QString problem;
    // The failure is caught so that the file can still be examined after it.
    try {
        migrateSchema(database_, steps);
    } catch (const HistoryProblem& failure) {
        problem = failure.reason;
    }

    if (row.problem)
        EXPECT_TRUE(problem.contains(QLatin1String(row.problem))) << problem.toStdString();
    else
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_EQ(version(), row.version == -1 ? currentSchemaVersion() + 1 : row.version);
    EXPECT_EQ(tables(), std::vector<std::string>(row.tables.begin(), row.tables.end()));
    // This also runs for the failing step: the rollback must keep the rows that were there before
    // it.
    if (row.from > 0) {
        QSqlQuery kept(database_);
        ASSERT_TRUE(kept.exec(QStringLiteral("SELECT player FROM campaigns")) && kept.next());
        EXPECT_EQ(kept.value(0).toString(), QLatin1String("ANNA"));
    }
}

// The 7 and 8 are written out, so a new step in the program means raising them here, and adding
// any new table to everyTable.
INSTANTIATE_TEST_SUITE_P(
    Steps, SchemaMigrationTest,
    ::testing::Values(
        MigrationRow{"from_nothing", 0, nullptr, 7, nullptr, everyTable},
        MigrationRow{"current_is_left_as_it_is", 1, nullptr, 7, nullptr, everyTable},
        MigrationRow{"from_the_current_version", 1, &addsNotes, 8, nullptr, everyTable},
        MigrationRow{"from_nothing_through_every_step", 0, &addsNotes, 8, nullptr, everyTable},
        MigrationRow{"newer_version_left_alone", -1, nullptr, -1, "newer version", {"later"}},
        MigrationRow{"failing_step_rolled_back", 1, &failsHalfway, 7, "no_such_table", everyTable}),
    [](const ::testing::TestParamInfo<MigrationRow>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace marvek::history
