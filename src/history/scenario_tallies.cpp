// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/scenario_tallies.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include "battle/battle_points.h"
#include "battle/recording.h"
#include "campaign/scenarios.h"
#include "form/whole_int.h"
#include "history/sql_statements.h"

namespace marvek::history {

namespace {

// The outcomes and scenarios of both games, from the rules' own tables.
std::vector<GameTables> gameTables() {
    std::vector<GameTables> games;
    for (const QString* game : {&marvekOne, &marvekTwo}) {
        GameTables tables{*game, gameOutcomes(*game), {}};
        for (int number = 1; number <= scenarioCount; ++number) {
            const std::optional<Scenario> known = scenario(number);
            if (known && known->game == game)
                tables.scenarios.emplace_back(number, QString::fromLatin1(known->name));
        }
        games.push_back(std::move(tables));
    }
    return games;
}

}  // namespace

ScenarioTallies noTallies() {
    return {gameTables(), outcomesByWorth(), {}};
}

ScenarioTallies readScenarioTallies(const QSqlDatabase& database, qint64 from) {
    ScenarioTallies tallies = noTallies();
    // Reading a text costs more than counting it: a scenario number is nearly always recorded
    // under one name (the rules' own), so each battle brings its scenario's name only where
    // its number was recorded under more than one, and the names come first, once each.
    QHash<int, QString> nameOf;
    QVariantList severalNames;
    QSqlQuery names = run(database,
                          QStringLiteral("SELECT DISTINCT scenario_number, scenario FROM battles "
                                         "WHERE campaign >= ?"),
                          {from});
    while (names.next()) {
        const int number = clampedWholeInt(names.value(0).toDouble());
        if (nameOf.contains(number)) {
            if (!severalNames.contains(number))
                severalNames << number;
        } else {
            nameOf.insert(number, names.value(1).toString());
        }
    }
    endOfRows(names);
    // The battles in the order they are stored (by campaign: no sort), counted here: a GROUP BY
    // would have SQLite sort them all first, which costs more than the counting. The outcome
    // comes as its place among the outcomes, a number being quicker to read than a text, or
    // as the text of one that is not.
    QString sql = QStringLiteral("SELECT campaign, scenario_number, CASE outcome");
    QVariantList values;
    for (qsizetype i = 0; i < tallies.outcomes.size(); ++i) {
        sql += QStringLiteral(" WHEN ? THEN %1").arg(i);
        values << tallies.outcomes[i];
    }
    sql += QStringLiteral(" ELSE outcome END, points");
    if (!severalNames.isEmpty()) {
        sql += QStringLiteral(", CASE WHEN scenario_number IN (%1) THEN scenario END")
                   .arg(placeholders(severalNames.size()));
        values << severalNames;
    }
    sql += QStringLiteral(" FROM battles WHERE campaign >= ? ORDER BY campaign");
    values << from;
    QSqlQuery query = run(database, sql, values);
    while (query.next()) {
        const int number = clampedWholeInt(query.value(1).toDouble());
        const QVariant outcome = query.value(2);
        countBattle(tallies, query.value(0).toLongLong(), number,
                    severalNames.isEmpty() || query.isNull(4) ? nameOf.value(number)
                                                              : query.value(4).toString(),
                    outcome.typeId() == QMetaType::QString
                        ? outcome.toString()
                        : tallies.outcomes.value(outcome.toInt()),
                    query.value(3).toDouble());
    }
    endOfRows(query);
    return tallies;
}

void countBattle(ScenarioTallies& tallies, qint64 campaign, int scenarioNumber,
                 const QString& scenario, const QString& outcome, double points) {
    // The campaign's tallies are the last ones: the battles come in campaign order.
    std::vector<ScenarioTally>& counted = tallies.tallies;
    for (auto tally = counted.rbegin(); tally != counted.rend() && tally->campaign == campaign;
         ++tally) {
        if (tally->scenarioNumber == scenarioNumber && tally->outcome == outcome &&
            tally->scenario == scenario) {
            ++tally->count;
            tally->points += points;
            return;
        }
    }
    counted.push_back({campaign, scenarioNumber, scenario, outcome, 1, points});
}

}  // namespace marvek::history
