// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/campaign_filter_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/vocabulary.h"
#include "history_window/choice_list.h"
#include "history_window/date_choice.h"
#include "history_window/shown_values.h"
#include "history_window/two_line_row.h"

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

// Offers `values` in `combo`, then chooses `keep`, which is added when the values lack it.
void offerValues(QComboBox* combo, ChoiceList* choices, QStringList values,
                 const std::optional<QString>& keep) {
    qsizetype kept = keep ? values.indexOf(*keep) : -1;
    if (keep && kept < 0) {
        kept = values.size();
        values << *keep;
    }
    const QSignalBlocker quiet(combo);
    choices->setValues(std::move(values));
    combo->setCurrentIndex(kept < 0 ? anyIndex : anyIndex + 1 + static_cast<int>(kept));
}

QString shownPlayer(const QString& player) {
    return player.isEmpty() ? QStringLiteral("(no name)") : player;
}

// A choice of the values of `choices`, which it takes as its items.
QComboBox* valueChoice(const QString& name, ChoiceList* choices, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setModel(choices);
    return combo;
}

// The players in the order of a case-insensitive comparison of QString, each name folded
// once rather than at every comparison. As QString::compare does, a letter is folded by
// itself, code unit after code unit (a surrogate pair's second unit by the whole letter).
// Each folded unit is written as three bytes, highest first, so that the keys, side by side
// in one string, compare as bytes. Names alike but for case follow QString's own order, the
// same whatever order they came in.
QStringList inNameOrder(const QList<QString>& names) {
    qsizetype units = 0;
    for (const QString& name : names)
        units += name.size();
    std::string folded(static_cast<std::size_t>(units) * 3, '\0');
    char* at = folded.data();
    struct Keyed {
        std::size_t from;
        std::size_t length;
        qsizetype name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<std::size_t>(names.size()));
    for (qsizetype n = 0; n < names.size(); ++n) {
        const std::size_t from = static_cast<std::size_t>(at - folded.data());
        char32_t last = 0;
        for (const QChar c : names[n]) {
            const char32_t unit = c.unicode();
            const char32_t letter =
                unit < 0x80 ? (unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit)
                            : QChar::toCaseFolded(
                                  QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last)
                                      ? QChar::surrogateToUcs4(static_cast<char16_t>(last),
                                                               static_cast<char16_t>(unit))
                                      : unit);
            *at++ = static_cast<char>(letter >> 16);
            *at++ = static_cast<char>((letter >> 8) & 0xFF);
            *at++ = static_cast<char>(letter & 0xFF);
            last = unit;
        }
        keyed.push_back({from, static_cast<std::size_t>(at - folded.data()) - from, n});
    }
    const std::string_view keys(folded);
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        const int byKey = keys.substr(a.from, a.length).compare(keys.substr(b.from, b.length));
        return byKey != 0 ? byKey < 0 : names[a.name] < names[b.name];
    });
    QStringList ordered;
    ordered.reserve(names.size());
    for (const Keyed& one : keyed)
        ordered << names[one.name];
    return ordered;
}

}  // namespace

CampaignFilterBar::CampaignFilterBar(QWidget* parent)
    : QWidget(parent),
      games_(new ChoiceList(QStringLiteral("Every game"), shownGame, this)),
      players_(new ChoiceList(QStringLiteral("Every player"), shownPlayer, this)),
      game_(valueChoice(QStringLiteral("gameFilter"), games_, this)),
      player_(valueChoice(QStringLiteral("playerFilter"), players_, this)),
      state_(choice(QStringLiteral("stateFilter"), QStringLiteral("Every state"), this)),
      setAside_(new QCheckBox(QStringLiteral("Show &abandoned and replaced"), this)),
      search_(new QLineEdit(this)),
      from_(new DateChoice(this)),
      to_(new DateChoice(this)),
      searchPause_(new QTimer(this)) {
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
    search_->setObjectName(QStringLiteral("searchFilter"));
    search_->setAccessibleName(
        QStringLiteral("Show the campaigns whose player, scenarios or notes hold the text"));
    search_->setPlaceholderText(QStringLiteral("player, scenario or note"));
    search_->setClearButtonEnabled(true);
    // As narrow as a name: the filter has to fit a small screen at twice the scale on two
    // lines; the text scrolls in the box.
    search_->setMaximumWidth(search_->fontMetrics().averageCharWidth() * 8 +
                             search_->sizeHint().height() * 3 / 2);
    from_->setObjectName(QStringLiteral("fromFilter"));
    from_->setAccessibleName(QStringLiteral("Show the campaigns played on or after the day"));
    to_->setObjectName(QStringLiteral("toFilter"));
    to_->setAccessibleName(QStringLiteral("Show the campaigns begun on or before the day"));
    searchPause_->setSingleShot(true);
    searchPause_->setInterval(300);
    offer({});

    // On two lines where the window is narrow; each label stays beside its choice.
    auto* row = new TwoLineRow(this);
    row->setContentsMargins(0, 0, 0, 0);
    const auto labelled = [this](const QString& text, QWidget* field) {
        auto* pair = new QHBoxLayout;
        pair->addWidget(label(text, field, this));
        pair->addWidget(field);
        return pair;
    };
    row->addRow(labelled(QStringLiteral("&Game:"), game_));
    row->addRow(labelled(QStringLiteral("Pla&yer:"), player_));
    row->addRow(labelled(QStringLiteral("Sta&te:"), state_));
    row->addWidget(setAside_);
    row->addRow(labelled(QStringLiteral("Fin&d:"), search_));
    row->addRow(labelled(QStringLiteral("&From:"), from_));
    row->addRow(labelled(QStringLiteral("T&o:"), to_));

    for (QComboBox* combo : {game_, player_, state_})
        connect(combo, &QComboBox::activated, this, &CampaignFilterBar::changed);
    connect(setAside_, &QCheckBox::toggled, this, &CampaignFilterBar::changed);
    connect(search_, &QLineEdit::textEdited, searchPause_, qOverload<>(&QTimer::start));
    connect(searchPause_, &QTimer::timeout, this, &CampaignFilterBar::changed);
    // Enter, or the clear button, takes the search at once.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        searchPause_->stop();
        changed();
    });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty() && searchPause_->isActive()) {
            searchPause_->stop();
            changed();
        }
    });
    for (DateChoice* day : {from_, to_})
        connect(day, &QDateEdit::dateChanged, this, &CampaignFilterBar::changed);
    auto* find = new QShortcut(QKeySequence::Find, this);
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });
}

CampaignFilter CampaignFilterBar::filter() const {
    CampaignFilter filter;
    filter.game = chosen(game_);
    filter.player = chosen(player_);
    if (const std::optional<QString> state = chosen(state_))
        filter.state = stateNamed(*state);
    filter.hiddenOnly = chosen(state_) == hiddenChoice;
    filter.showSetAside = setAside_->isChecked();
    filter.search = search_->text().trimmed();
    filter.from = from_->day();
    filter.to = to_->day();
    return filter;
}

void CampaignFilterBar::setFilter(const CampaignFilter& filter) {
    const QSignalBlocker quiet(setAside_);
    setAside_->setChecked(filter.showSetAside);
    searchPause_->stop();
    search_->setText(filter.search);
    for (const auto& [choice, day] : {std::pair{from_, filter.from}, std::pair{to_, filter.to}}) {
        const QSignalBlocker quietDay(choice);
        choice->setDay(day);
    }
    const int state = filter.hiddenOnly ? state_->findData(hiddenChoice)
                      : filter.state    ? state_->findData(shownState(*filter.state))
                                        : anyIndex;
    state_->setCurrentIndex(std::max(anyIndex, state));
    // The games and players the history has are offered again with these chosen.
    offerValues(game_, games_, games_->values(), filter.game);
    offerValues(player_, players_, players_->values(), filter.player);
}

void CampaignFilterBar::offer(const std::vector<history::CampaignRecord>& campaigns) {
    playerCampaigns_.clear();
    playerCampaigns_.reserve(static_cast<qsizetype>(campaigns.size()));
    countPlayers(campaigns, 1);
    offerGames(campaigns);
    const bool offeredAlready =
        playerCampaigns_.size() == offeredPlayers_.size() &&
        std::all_of(playerCampaigns_.keyBegin(), playerCampaigns_.keyEnd(),
                    [this](const QString& player) { return offeredPlayers_.contains(player); });
    if (!offeredAlready)
        offerPlayers();
}

void CampaignFilterBar::offerChange(const std::vector<history::CampaignRecord>& campaigns,
                                    std::span<const history::CampaignRecord> before,
                                    std::span<const history::CampaignRecord> after) {
    countPlayers(before, -1);
    countPlayers(after, 1);
    // Both games are always offered first: campaigns of theirs that changed change nothing
    // offered, and the rest of the history need not be looked through again.
    const auto eitherGame = [](const history::CampaignRecord& campaign) {
        return campaign.game == marvekOne || campaign.game == marvekTwo;
    };
    if (!std::all_of(before.begin(), before.end(), eitherGame) ||
        !std::all_of(after.begin(), after.end(), eitherGame))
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
        offerValues(game_, games_, games, chosen(game_));
        offeredGames_ = games;
    }
}

void CampaignFilterBar::offerPlayers() {
    const QStringList byName = inNameOrder(playerCampaigns_.keys());
    offerValues(player_, players_, byName, chosen(player_));
    offeredPlayers_ = QSet<QString>(byName.begin(), byName.end());
}

// As high as its lines at this width, one where there is room for all: the window's
// minimum height follows, and grows only in a window too narrow for one line.
void CampaignFilterBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setMinimumHeight(layout()->totalHeightForWidth(width()));
}

std::vector<QWidget*> CampaignFilterBar::focusOrder() const {
    return {game_, player_, state_, setAside_, search_, from_, to_};
}

void CampaignFilterBar::changed() {
    if (changed_)
        changed_();
}

}  // namespace marvek::history_view
