// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/history_settings.h"

#include "history_window/shown_values.h"

namespace marvek::history_view {

namespace {

// Stores the campaign table's filter in the program settings and builds it again from them.
// Reading and writing each open their own settings object and enter the same group, so the two
// functions have to agree on keys and text forms. An optional part that is unset has its key
// removed, so that a value from an earlier save cannot come back.
const QString filterGroup = QStringLiteral("historyWindow/filter");
const QString gameKey = QStringLiteral("game");
const QString playerKey = QStringLiteral("player");
const QString stateKey = QStringLiteral("state");
const QString setAsideKey = QStringLiteral("showAbandonedAndReplaced");
const QString searchKey = QStringLiteral("search");
const QString fromKey = QStringLiteral("from");
const QString toKey = QStringLiteral("to");

// A day as yyyy-MM-dd; none is no key, as is a text that is no day.
std::optional<QDate> keptDay(const QSettings& settings, const QString& key) {
    const QDate day = QDate::fromString(settings.value(key).toString(), Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

void keepDay(QSettings& settings, const QString& key, const std::optional<QDate>& day) {
    if (day)
        settings.setValue(key, day->toString(Qt::ISODate));
    else
        settings.remove(key);
}

// An absent key is "any"; a present one, blank included, is that choice.
std::optional<QString> keptChoice(const QSettings& settings, const QString& key) {
    // Asked first because value() gives an empty text for an absent key too, which would turn
    // "any" into the blank choice.
    if (!settings.contains(key))
        return std::nullopt;
    return settings.value(key).toString();
}

void keepChoice(QSettings& settings, const QString& key, const std::optional<QString>& choice) {
    if (choice)
        settings.setValue(key, *choice);
    else
        settings.remove(key);
}

}  // namespace

CampaignFilter keptCampaignFilter() {
    const ProgramSettings settings;
    // Keys below are relative to this group, so "game" is kept as historyWindow/filter/game; the
    // group lasts as long as this local object.
    settings->beginGroup(filterGroup);
    CampaignFilter filter;
    filter.game = keptChoice(*settings, gameKey);
    filter.player = keptChoice(*settings, playerKey);
    if (const std::optional<QString> state = keptChoice(*settings, stateKey)) {
        filter.state = stateNamed(*state);
        // One key carries two fields: only the text hiddenChoice sets hiddenOnly.
        filter.hiddenOnly = *state == hiddenChoice;
    }
    filter.showSetAside = settings->value(setAsideKey, false).toBool();
    filter.search = settings->value(searchKey).toString().trimmed();
    filter.from = keptDay(*settings, fromKey);
    filter.to = keptDay(*settings, toKey);
    return filter;
}

void keepCampaignFilter(const CampaignFilter& filter) {
    const ProgramSettings settings;
    settings->beginGroup(filterGroup);
    keepChoice(*settings, gameKey, filter.game);
    keepChoice(*settings, playerKey, filter.player);
    // hiddenOnly goes first: with a state set as well, hiddenChoice is written and that state is
    // not kept.
    keepChoice(*settings, stateKey,
               filter.hiddenOnly ? std::optional<QString>(hiddenChoice)
               : filter.state    ? std::optional<QString>(shownState(*filter.state))
                                 : std::nullopt);
    // Written even when false or empty, which replaces the earlier value.
    settings->setValue(setAsideKey, filter.showSetAside);
    settings->setValue(searchKey, filter.search);
    keepDay(*settings, fromKey, filter.from);
    keepDay(*settings, toKey, filter.to);
}

}  // namespace marvek::history_view
