// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history/campaign_filter_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <algorithm>

#include "app/history/shown_values.h"
#include "app/history/two_line_row.h"
#include "campaign/vocabulary.h"

namespace marvek::history_view {

namespace {

// The item of every value: no data, which no chosen value has (a blank game is a string).
constexpr int anyIndex = 0;

QComboBox* choice(const QString& name, const QString& any, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->addItem(any);
    return combo;
}

QLabel* label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* shown = new QLabel(text, parent);
    shown->setBuddy(buddy);
    return shown;
}

std::optional<QString> chosen(const QComboBox* combo) {
    const QVariant value = combo->currentData();
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

// Fills `combo` with "any" and `values` (shown through `shown`), then chooses `keep`, which
// is added when the values lack it.
void refill(QComboBox* combo, QStringList values, const std::optional<QString>& keep,
            QString (*shown)(const QString&)) {
    if (keep && !values.contains(*keep))
        values << *keep;
    const QString any = combo->itemText(anyIndex);
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(any);
    for (const QString& value : values)
        combo->addItem(shown(value), value);
    combo->setCurrentIndex(keep ? std::max(anyIndex, combo->findData(*keep)) : anyIndex);
}

QString shownPlayer(const QString& player) {
    return player.isEmpty() ? QStringLiteral("(no name)") : player;
}

}  // namespace

CampaignFilterBar::CampaignFilterBar(QWidget* parent)
    : QWidget(parent),
      game_(choice(QStringLiteral("gameFilter"), QStringLiteral("Every game"), this)),
      player_(choice(QStringLiteral("playerFilter"), QStringLiteral("Every player"), this)),
      state_(choice(QStringLiteral("stateFilter"), QStringLiteral("Every state"), this)),
      setAside_(new QCheckBox(QStringLiteral("Show &abandoned and replaced"), this)) {
    setObjectName(QStringLiteral("campaignFilter"));
    game_->setAccessibleName(QStringLiteral("Show the campaigns of the game"));
    player_->setAccessibleName(QStringLiteral("Show the campaigns of the player"));
    state_->setAccessibleName(QStringLiteral("Show the campaigns in the state"));
    for (const QString& state : shownStates())
        state_->addItem(state, state);
    state_->addItem(hiddenChoice, hiddenChoice);
    setAside_->setObjectName(QStringLiteral("showSetAside"));
    // A long history has many players: the choice is as wide as a name, not the longest.
    player_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    player_->setMinimumContentsLength(14);
    offer({});

    // On two lines where the window is narrow; each label stays beside its choice.
    auto* row = new TwoLineRow(this);
    row->setContentsMargins(0, 0, 0, 0);
    const auto labelled = [this](const QString& text, QComboBox* combo) {
        auto* pair = new QHBoxLayout;
        pair->addWidget(label(text, combo, this));
        pair->addWidget(combo);
        return pair;
    };
    row->addRow(labelled(QStringLiteral("&Game:"), game_));
    row->addRow(labelled(QStringLiteral("Pla&yer:"), player_));
    row->addRow(labelled(QStringLiteral("Sta&te:"), state_));
    row->addWidget(setAside_);

    for (QComboBox* combo : {game_, player_, state_})
        connect(combo, &QComboBox::activated, this, &CampaignFilterBar::changed);
    connect(setAside_, &QCheckBox::toggled, this, &CampaignFilterBar::changed);
}

CampaignFilter CampaignFilterBar::filter() const {
    CampaignFilter filter;
    filter.game = chosen(game_);
    filter.player = chosen(player_);
    if (const std::optional<QString> state = chosen(state_))
        filter.state = stateNamed(*state);
    filter.hiddenOnly = chosen(state_) == hiddenChoice;
    filter.showSetAside = setAside_->isChecked();
    return filter;
}

void CampaignFilterBar::setFilter(const CampaignFilter& filter) {
    const QSignalBlocker quiet(setAside_);
    setAside_->setChecked(filter.showSetAside);
    const int state = filter.hiddenOnly ? state_->findData(hiddenChoice)
                      : filter.state    ? state_->findData(shownState(*filter.state))
                                        : anyIndex;
    state_->setCurrentIndex(std::max(anyIndex, state));
    // The games and players the history has are offered again with these chosen.
    QStringList games;
    for (int i = anyIndex + 1; i < game_->count(); ++i)
        games << game_->itemData(i).toString();
    refill(game_, games, filter.game, shownGame);
    QStringList players;
    for (int i = anyIndex + 1; i < player_->count(); ++i)
        players << player_->itemData(i).toString();
    refill(player_, players, filter.player, shownPlayer);
}

void CampaignFilterBar::offer(const std::vector<history::CampaignRecord>& campaigns) {
    playerCampaigns_.clear();
    countPlayers(campaigns, 1);
    offerGames(campaigns);
    if (QSet<QString>(playerCampaigns_.keyBegin(), playerCampaigns_.keyEnd()) != offeredPlayers_)
        offerPlayers();
}

void CampaignFilterBar::offerChange(const std::vector<history::CampaignRecord>& campaigns,
                                    std::span<const history::CampaignRecord> before,
                                    std::span<const history::CampaignRecord> after) {
    countPlayers(before, -1);
    countPlayers(after, 1);
    offerGames(campaigns);
    // Only a player of the changed campaigns can have come or gone.
    for (std::span<const history::CampaignRecord> changed : {before, after}) {
        for (const history::CampaignRecord& campaign : changed) {
            if (playerCampaigns_.contains(campaign.player) !=
                offeredPlayers_.contains(campaign.player)) {
                offerPlayers();
                return;
            }
        }
    }
}

void CampaignFilterBar::countPlayers(std::span<const history::CampaignRecord> campaigns, int by) {
    for (const history::CampaignRecord& campaign : campaigns) {
        const auto counted = playerCampaigns_.find(campaign.player);
        if (counted == playerCampaigns_.end())
            playerCampaigns_.insert(campaign.player, by);
        else if ((*counted += by) == 0)
            playerCampaigns_.erase(counted);
    }
}

void CampaignFilterBar::offerGames(const std::vector<history::CampaignRecord>& campaigns) {
    // Both games always; then any other the history holds, and last the campaigns of none.
    QStringList games{marvekOne, marvekTwo};
    bool noGame = false;
    for (const history::CampaignRecord& campaign : campaigns) {
        if (campaign.game.isEmpty())
            noGame = true;
        else if (!games.contains(campaign.game))
            games << campaign.game;
    }
    if (noGame)
        games << QString();
    if (games != offeredGames_) {
        refill(game_, games, chosen(game_), shownGame);
        offeredGames_ = games;
    }
}

void CampaignFilterBar::offerPlayers() {
    QStringList byName(playerCampaigns_.keyBegin(), playerCampaigns_.keyEnd());
    byName.sort(Qt::CaseInsensitive);
    refill(player_, byName, chosen(player_), shownPlayer);
    offeredPlayers_ = QSet<QString>(byName.begin(), byName.end());
}

// As high as its lines at this width, one where there is room for all: the window's
// minimum height follows, and grows only in a window too narrow for one line.
void CampaignFilterBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setMinimumHeight(layout()->totalHeightForWidth(width()));
}

void CampaignFilterBar::changed() {
    if (changed_)
        changed_();
}

}  // namespace marvek::history_view
