// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/saved_campaign_reconciling.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <vector>

#include "campaign/campaign_fields.h"
#include "campaign/campaign_file.h"
#include "form/line_file.h"
#include "form/text_array.h"
#include "form/text_rules.h"
#include "form/whole_int.h"
#include "history/campaign_tracking.h"
#include "history/field_texts.h"
#include "history/recorded_time.h"
#include "history/sql_statements.h"

namespace marvek::history {

// Reads the campaign from its slots in sav.dat. `written` is set only when the file exists, so
// `missing` must be looked at before the time or the counts mean anything.
SavedCampaign readSavedCampaign(const QString& directory) {
    const QString path = QDir(directory).filePath(campaignFileName);
    const LineFileRead read = readLineFile(path, savdatSize);
    TextArray slots(savdatSize);
    slots.load(read.lines, &blankCampaignSlot);
    const auto saved = [&slots](ControlMember field) { return slots(savedSlot(field)); };
    SavedCampaign campaign;
    // The identity keeps the two counts as texts; the same slots are read again below as numbers,
    // to reckon with.
    campaign.identity = {saved(&MarvekCar::Namtext), saved(&MarvekCar::gam),
                         saved(&MarvekCar::Camp),    saved(&MarvekCar::Dif),
                         saved(&MarvekCar::Bat),     saved(&MarvekCar::ret)};
    campaign.battles = lenientNumber(saved(&MarvekCar::Bat));
    campaign.retreats = lenientNumber(saved(&MarvekCar::ret));
    campaign.missing = read.missing;
    if (!read.missing)
        campaign.written = QFileInfo(path).lastModified();
    return campaign;
}

namespace {

// The last battle of a campaign, or none.
struct LastBattle {
    // The row with the highest order. Its counts are the campaign's running totals after that
    // battle, not what the battle itself added.
    int order = 0;
    double battles = 0;
    double retreats = 0;
    QDateTime recorded;
};

std::optional<LastBattle> lastBattle(const QSqlDatabase& database, qint64 campaign) {
    QSqlQuery query =
        run(database,
            QStringLiteral("SELECT \"order\", battles_after, retreats_after, recorded FROM battles "
                           "WHERE campaign = ? ORDER BY \"order\" DESC LIMIT 1"),
            {campaign});
    if (!query.next())
        return std::nullopt;
    return LastBattle{clampedWholeInt(query.value(0).toDouble()), query.value(1).toDouble(),
                      query.value(2).toDouble(), recordedTimeFrom(query.value(3))};
}

bool holdsBattles(const SavedCampaign& saved) {
    // Retreats count as well: a campaign of one retreat and no battle is not blank.
    return saved.battles + saved.retreats > 0;
}

// Narrows what is marked as not recorded after the campaign's last battle to the counts
// sav.dat holds.
void unmarkBeyond(const QSqlDatabase& database, qint64 campaign, const SavedCampaign& saved) {
    const std::optional<LastBattle> last = lastBattle(database, campaign);
    Counts reached = last ? Counts{last->battles, last->retreats} : Counts{};
    QSqlQuery gaps = run(database,
                         QStringLiteral("SELECT before_order, battles_from, battles_to, retreats "
                                        "FROM gaps WHERE campaign = ? AND before_order > ? "
                                        "ORDER BY before_order"),
                         {campaign, last ? last->order : 0});
    struct Gap {
        int beforeOrder;
        double from, to, retreats;
    };
    std::vector<Gap> trailing;
    while (gaps.next())
        trailing.push_back({clampedWholeInt(gaps.value(0).toDouble()), gaps.value(1).toDouble(),
                            gaps.value(2).toDouble(), gaps.value(3).toDouble()});
    gaps.finish();
    for (Gap gap : trailing) {
        gap.to = std::min(gap.to, saved.battles);
        gap.retreats = std::clamp(saved.retreats - reached.retreats, 0.0, gap.retreats);
        reached = {std::max(reached.battles, gap.to), reached.retreats + gap.retreats};
        if (gap.to < gap.from && gap.retreats <= 0)
            run(database,
                QStringLiteral("DELETE FROM gaps WHERE campaign = ? AND before_order = ?"),
                {campaign, gap.beforeOrder});
        else
            run(database,
                QStringLiteral("UPDATE gaps SET battles_to = ?, retreats = ? WHERE campaign = ? "
                               "AND before_order = ?"),
                {gap.to, gap.retreats, campaign, gap.beforeOrder});
    }
}

}  // namespace

// Besides an equal identity, being exactly one action ahead is accepted, which covers a campaign
// renamed in an action the history missed. With 5 battles and 1 retreat known, 6 and 1 or 5 and 2
// match; 4 and 3 has the right total but fewer battles, so it is another campaign.
std::optional<qint64> campaignSavedIn(const QSqlDatabase& database, const SavedCampaign& saved) {
    const std::optional<StoredCampaign> current = currentCampaign(database);
    if (!current || saved.missing || !holdsBattles(saved))
        return std::nullopt;
    if (sameCampaign(saved.identity, current->identity))
        return current->id;
    const Counts known = knownCounts(database, current->id);
    if (saved.battles + saved.retreats == known.total() + 1 && saved.battles >= known.battles &&
        saved.retreats >= known.retreats)
        return current->id;
    return std::nullopt;
}

std::vector<int> battlesNotSaved(const QSqlDatabase& database, qint64 campaign,
                                 const SavedCampaign& saved) {
    std::vector<int> orders;
    QSqlQuery query = run(database,
                          QStringLiteral("SELECT \"order\", battles_after, retreats_after, "
                                         "recorded FROM battles WHERE campaign = ? "
                                         "ORDER BY \"order\" DESC"),
                          {campaign});
    while (query.next()) {
        const bool beyond =
            query.value(1).toDouble() > saved.battles || query.value(2).toDouble() > saved.retreats;
        if (!beyond || (!saved.putBack && recordedTimeFrom(query.value(3)) <= saved.written))
            break;
        orders.push_back(clampedWholeInt(query.value(0).toDouble()));
    }
    return orders;
}

void reconcileWithSavedCampaign(const QSqlDatabase& database, const SavedCampaign& saved) {
    const std::optional<StoredCampaign> current = currentCampaign(database);
    // A missing sav.dat tells nothing: it may be back at the next start.
    if (!current || saved.missing)
        return;
    if (!holdsBattles(saved)) {
        // A blank sav.dat written after the campaign's last battle: a "DEL CAMPAIGN" whose
        // history write was cut short (an entry reaches the history before sav.dat is blanked).
        // It ended when sav.dat was blanked, unless it was ended before.
        const std::optional<LastBattle> last = lastBattle(database, current->id);
        if (last && (saved.putBack || last->recorded <= saved.written))
            run(database,
                QStringLiteral("UPDATE campaigns SET state = 'abandoned', "
                               "closed = coalesce(closed, ?) WHERE id = ?"),
                {saved.written.isValid() ? QVariant(recordedTimeText(saved.written)) : QVariant(),
                 current->id});
        return;
    }
    // Another campaign: its next battle replaces this one.
    if (campaignSavedIn(database, saved) != current->id)
        return;
    for (int order : battlesNotSaved(database, current->id, saved))
        run(database, QStringLiteral("DELETE FROM battles WHERE campaign = ? AND \"order\" = ?"),
            {current->id, order});
    if (saved.putBack)
        unmarkBeyond(database, current->id, saved);
    if (!lastBattle(database, current->id)) {
        // A campaign begins with its first battle: without one it never began, and the one it
        // replaced runs on.
        run(database, QStringLiteral("DELETE FROM campaigns WHERE id = ?"), {current->id});
        run(database,
            QStringLiteral("UPDATE campaigns SET state = 'open', replaced_by = NULL "
                           "WHERE replaced_by = ?"),
            {current->id});
        return;
    }
    // sav.dat holds the campaign running: the window shows it so, and an ending that reached no
    // file did not happen (ENTER HOF waits for the next one). Renamed in an action the history
    // missed, it takes sav.dat's name.
    run(database,
        QStringLiteral("UPDATE campaigns SET state = 'open', war_outcome = NULL, "
                       "final_score = NULL, ended_war_outcome = NULL, closed = NULL WHERE id = ?"),
        {current->id});
    if (!sameCampaign(saved.identity, current->identity)) {
        run(database,
            QStringLiteral("UPDATE campaigns SET player = ?, game = ?, type = ?, difficulty = ? "
                           "WHERE id = ?"),
            {savedText(saved.identity.player), savedText(saved.identity.game),
             savedText(saved.identity.type), savedText(saved.identity.difficulty), current->id});
    }
    // What sav.dat has and the history missed (a crash between the two writes).
    markNotRecorded(database, current->id, {saved.battles, saved.retreats},
                    nextOrder(database, current->id));
}

}  // namespace marvek::history
