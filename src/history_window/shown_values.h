// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "history/history_records.h"

// How the history window writes the values of the history's rows.
namespace marvek::history_view {

// A whole number as it is, otherwise at most two decimals, trailing zeros dropped.
QString shownNumber(double value);
QString shownNumber(const std::optional<double>& value);  // "" for none
// Local date and time, to the minute, the same under every locale.
QString shownDateTime(const QDateTime& time);
// A game as its heading: "(no game)" for a campaign recorded before a game was chosen.
QString shownGame(const QString& game);
QString shownState(history::CampaignState state);
// The state shown as `name`, if any.
std::optional<history::CampaignState> stateNamed(const QString& name);
// Every state as shown, in the order a campaign goes through them.
QStringList shownStates();

// A player's name as the window draws it: at most shownNameLength characters, a longer one cut
// and ended by an ellipsis, so that no name, however long, can widen the window.
inline constexpr qsizetype shownNameLength = 48;
QString shownName(const QString& player);
// The whole name for a tooltip where shownName() cut it; "" where it shows whole.
QString wholeNameTip(const QString& player);

}  // namespace marvek::history_view
