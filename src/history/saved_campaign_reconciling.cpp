// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/saved_campaign_reconciling.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

#include "campaign/campaign_fields.h"
#include "campaign/campaign_file.h"
#include "form/line_file.h"
#include "form/text_array.h"
#include "form/text_rules.h"
#include "history/campaign_rows.h"
#include "history/recorded_time.h"
#include "history/sql_statements.h"

namespace marvek::history {

SavedCampaign readSavedCampaign(const QString& directory) {
    const QString path = QDir(directory).filePath(campaignFileName);
    const LineFileRead read = readLineFile(path, savdatSize);
    TextArray slots(savdatSize);
    slots.load(read.lines, &blankCampaignSlot);
    const auto saved = [&slots](ControlMember field) { return slots(savedSlot(field)); };
    SavedCampaign campaign;
    campaign.identity = {saved(&MarvekCar::Namtext), saved(&MarvekCar::gam),
                         saved(&MarvekCar::Camp), saved(&MarvekCar::Dif)};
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
    return LastBattle{query.value(0).toInt(), query.value(1).toDouble(), query.value(2).toDouble(),
                      recordedTimeFrom(query.value(3))};
}

void dropBattle(const QSqlDatabase& database, qint64 campaign, int order) {
    run(database, QStringLiteral("DELETE FROM battles WHERE campaign = ? AND \"order\" = ?"),
        {campaign, order});
}

}  // namespace

void reconcileWithSavedCampaign(const QSqlDatabase& database, const SavedCampaign& saved) {
    const std::optional<StoredCampaign> latest = latestCampaign(database);
    if (!latest || latest->state == QLatin1String("replaced"))
        return;
    const bool savedHoldsIt =
        !saved.identity.player.isEmpty() && sameCampaign(saved.identity, latest->identity);
    if (savedHoldsIt) {
        // Battles beyond the counts sav.dat holds never reached it.
        while (const std::optional<LastBattle> last = lastBattle(database, latest->id)) {
            if (last->battles <= saved.battles && last->retreats <= saved.retreats)
                break;
            dropBattle(database, latest->id, last->order);
        }
        // sav.dat still holds the campaign running: the window shows it so, and an ending,
        // entry or deletion that did not reach the files did not happen.
        if (latest->state != openState) {
            run(database,
                QStringLiteral("UPDATE campaigns SET state = 'open', war_outcome = NULL, "
                               "final_score = NULL, hall_of_fame_row = NULL WHERE id = ?"),
                {latest->id});
        }
    } else if (latest->state == openState && (saved.missing || saved.identity.player.isEmpty())) {
        // sav.dat holds no campaign: the battles recorded after it was last written never
        // reached it (the first battle of a campaign, say). Earlier ones did, before a
        // deletion or an entry the history did not learn of.
        while (const std::optional<LastBattle> last = lastBattle(database, latest->id)) {
            if (!saved.missing && last->recorded <= saved.written)
                break;
            dropBattle(database, latest->id, last->order);
        }
    }
    if (!lastBattle(database, latest->id)) {
        // A campaign begins with its first battle: without one it never began, and the one it
        // replaced runs on.
        run(database, QStringLiteral("DELETE FROM campaigns WHERE id = ?"), {latest->id});
        run(database,
            QStringLiteral("UPDATE campaigns SET state = 'open', replaced_by = NULL "
                           "WHERE replaced_by = ?"),
            {latest->id});
    }
}

}  // namespace marvek::history
