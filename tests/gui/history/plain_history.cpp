// SPDX-License-Identifier: GPL-3.0-or-later
#include "plain_history.h"

#include <utility>

#include "history/scenario_tallies.h"

namespace marvek::testing {

// Makes battle rows and answers the history window from the rows a test holds. Queries filter
// those rows anew at each call, so a change the test makes shows at the next read. Whole and
// partial tallies both go through talliesOf, which keeps their counting the same. The two writes
// defined here go to the test's own function where one is set.
history::BattleRecord plainBattle(qint64 campaignId, int order, const char* outcome, double points,
                                  double campaignScore) {
    history::BattleRecord b;
    b.campaign = campaignId;
    b.order = order;
    b.battle = QString::number(order);
    b.scenarioNumber = 10 + order;
    b.scenario = QStringLiteral("SCENARIO %1").arg(order);
    b.outcome = QString::fromLatin1(outcome);
    b.points = points;
    b.campaignScore = campaignScore;
    // Order 3 is recorded at 13:00. An order above 13 gives no valid hour, so later battles would
    // no longer have rising times.
    b.recorded = QDateTime(QDate(2026, 3, 1), QTime(10 + order, 0));
    return b;
}

history::ScenarioTallies talliesOf(const std::vector<history::BattleRecord>& battles) {
    history::ScenarioTallies counted = history::noTallies();
    for (const history::BattleRecord& b : battles)
        history::countBattle(counted, b.campaign, b.scenarioNumber, b.scenario, b.outcome,
                             b.points);
    return counted;
}

std::vector<history::BattleRecord> PlainHistoryAccess::battles(qint64 campaign) const {
    std::vector<history::BattleRecord> of;
    for (const history::BattleRecord& b : rows_.battles) {
        if (b.campaign == campaign)
            of.push_back(b);
    }
    return of;
}

QStringList PlainHistoryAccess::notRecorded(qint64 campaign) const {
    const auto found = rows_.notRecorded.find(campaign);
    return found == rows_.notRecorded.end() ? QStringList() : found->second;
}

// Reading takes the mark: a second call gives nullopt until the test sets `changed` again.
std::optional<qint64> PlainHistoryAccess::changedFrom() {
    return std::exchange(rows_.changed, std::nullopt);
}

std::vector<history::CampaignRecord> PlainHistoryAccess::campaignsFrom(qint64 from) const {
    std::vector<history::CampaignRecord> newer;
    for (const history::CampaignRecord& c : rows_.campaigns) {
        if (c.id >= from)
            newer.push_back(c);
    }
    return newer;
}

// A campaign matches by its battles' scenario or note, so one without battles is never found.
std::vector<qint64> PlainHistoryAccess::campaignsMatching(const QString& text, qint64 from) const {
    std::vector<qint64> matching;
    for (const history::BattleRecord& b : rows_.battles) {
        const bool holds = b.scenario.contains(text, Qt::CaseInsensitive) ||
                           b.note.contains(text, Qt::CaseInsensitive);
        // Only the last id added is compared, so a campaign's rows must stand together: campaigns
        // 1, 1, 2 give 1, 2, but 1, 2, 1 gives 1 twice.
        if (b.campaign >= from && holds && (matching.empty() || matching.back() != b.campaign))
            matching.push_back(b.campaign);
    }
    return matching;
}

history::ScenarioTallies PlainHistoryAccess::scenarioTalliesFrom(qint64 from) const {
    std::vector<history::BattleRecord> newer;
    for (const history::BattleRecord& b : rows_.battles) {
        // The campaign `from` itself is counted too.
        if (b.campaign >= from)
            newer.push_back(b);
    }
    return talliesOf(newer);
}

std::optional<history::ScenarioTallies> PlainHistoryAccess::scenarioTalliesApart() const {
    // A nullopt from the test's function is passed on, not replaced by the plain tallies.
    return readTalliesApart ? readTalliesApart() : scenarioTallies();
}

QString PlainHistoryAccess::exportCsv(const QString& folder, const history::CampaignShown& shown) {
    return writeCsv ? writeCsv(folder, shown) : QString();
}

bool PlainHistoryAccess::setBattleNote(qint64 campaign, int order, const QString& note) {
    return writeBattleNote ? writeBattleNote(campaign, order, note) : true;
}

}  // namespace marvek::testing
