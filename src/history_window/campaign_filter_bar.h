// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <span>
#include <vector>

#include "history_window/campaign_filter.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimer;

// The line above the campaign table that sets its filter: a choice of game, of player and of
// state, "Show abandoned and replaced", a search and the days played between. The games and players
// offered are those of the history, with the chosen one kept even while the history has none of it.
namespace marvek::history_view {

class ChoiceList;
class DateChoice;

class CampaignFilterBar final : public QWidget {
public:
    explicit CampaignFilterBar(QWidget* parent);

    CampaignFilter filter() const;
    void setFilter(const CampaignFilter& filter);
    // Offers the games and players of `campaigns`, keeping the choices made.
    void offer(const std::vector<history::CampaignRecord>& campaigns);
    // The same after the newest campaigns `before` became `after` among `campaigns`: only
    // their players are counted again.
    void offerChange(const std::vector<history::CampaignRecord>& campaigns,
                     std::span<const history::CampaignRecord> before,
                     std::span<const history::CampaignRecord> after);
    // Called after every change the player makes.
    void onChange(std::function<void()> changed) { changed_ = std::move(changed); }

    QComboBox* gameChoice() const { return game_; }
    QComboBox* stateChoice() const { return state_; }
    QCheckBox* setAsideChoice() const { return setAside_; }
    QLineEdit* searchChoice() const { return search_; }
    DateChoice* fromChoice() const { return from_; }
    DateChoice* toChoice() const { return to_; }
    // The controls in the window's keyboard order, in that order.
    std::vector<QWidget*> focusOrder() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void changed();
    void offerGames(const std::vector<history::CampaignRecord>& campaigns);
    void countPlayers(std::span<const history::CampaignRecord> campaigns, int by);
    void offerPlayers();

    ChoiceList* games_;
    ChoiceList* players_;
    QComboBox* game_;
    QComboBox* player_;
    QComboBox* state_;
    // What is offered now: a long history's thousands of players are offered again only when
    // another one comes.
    QStringList offeredGames_;
    QSet<QString> offeredPlayers_;
    QHash<QString, int> playerCampaigns_;  // how many campaigns each player has
    QCheckBox* setAside_;
    QLineEdit* search_;
    DateChoice* from_;
    DateChoice* to_;
    // The search is taken a moment after the typing stops, not at every letter.
    QTimer* searchPause_;
    std::function<void()> changed_;
};

}  // namespace marvek::history_view
