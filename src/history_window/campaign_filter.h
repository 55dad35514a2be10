// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "history/history_records.h"
#include "history_window/history_columns.h"
#include "history_window/sorted_records.h"

// Which campaigns the history window shows: those of one game, one player and one state, or
// of any. Abandoned and replaced campaigns, given up before their end, are left out unless
// the player asks for them, by the one check box or by choosing their state. The campaigns
// the player hid are shown only by the state choice "Hidden", and then only they.
namespace marvek::history_view {

struct CampaignFilter {
    std::optional<QString> game;    // nothing: every game; "" the campaigns of no game
    std::optional<QString> player;  // nothing: every player
    std::optional<history::CampaignState> state;  // nothing: every state
    bool showSetAside = false;  // abandoned and replaced campaigns too, under any state
    bool hiddenOnly = false;    // the hidden campaigns, of every state, instead of the others
    // The campaigns whose player, note, or a battle's scenario or note holds the text, the
    // letters' case aside; every campaign for an empty one. The battles' share is read from
    // the history (campaign_search.h) into `battlesMatching`, ids in order.
    QString search;
    std::shared_ptr<const std::vector<qint64>> battlesMatching;
    // The campaigns played between the two days, both included: begun by the last and with
    // a battle on or after the first. A campaign without dates (one imported from the hall
    // of fame) is left out by either.
    std::optional<QDate> from;
    std::optional<QDate> to;

    bool shows(const history::CampaignRecord& campaign) const;
    bool operator==(const CampaignFilter&) const = default;
};

// The state choice that lists the hidden campaigns.
inline const QString hiddenChoice = QStringLiteral("Hidden");

// The campaigns of `all` the filter shows, in their order.
std::vector<history::CampaignRecord> shownCampaigns(std::span<const history::CampaignRecord> all,
                                                    const CampaignFilter& filter);

// The campaigns of `campaigns`, kept in the order of their ids, from the campaign `from` on.
std::vector<history::CampaignRecord>::const_iterator campaignsFrom(
    const std::vector<history::CampaignRecord>& campaigns, qint64 from);

// The campaign table's rows through the filter, sorted on `sortRole`.
class CampaignFilterModel final : public SortedRecords {
public:
    CampaignFilterModel(CampaignTableModel* campaigns, QObject* parent);

    const CampaignFilter& filter() const { return filter_; }
    void setFilter(const CampaignFilter& filter);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    CampaignTableModel* campaigns_;
    CampaignFilter filter_;
};

}  // namespace marvek::history_view
