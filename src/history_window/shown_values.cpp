// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/shown_values.h"

#include <array>
#include <cmath>
#include <utility>

namespace marvek::history_view {

// Turns the history's values into the text the window shows, with an empty string for a missing or
// non-finite number, an invalid time or a state without a name. One table of state names serves
// both directions, from state to text and back. The shortened name and its tooltip test the same
// length limit, so a tooltip appears just where a name was cut.
QString shownNumber(double value) {
    if (!std::isfinite(value))
        return QString();
    QString text = QString::number(value, 'f', 2);
    // The two decimals guarantee a point that stops the trimming, so 100 goes from "100.00" to
    // "100." and keeps its own zeros.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative such as -0.001 rounds to "-0.00" and is trimmed to "-0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString shownNumber(const std::optional<double>& value) {
    return value ? shownNumber(*value) : QString();
}

QString shownDateTime(const QDateTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

QString shownGame(const QString& game) {
    return game.isEmpty() ? QStringLiteral("(no game)") : game;
}

namespace {

using history::CampaignState;

// The order here is the order shownStates() returns.
const std::array<std::pair<CampaignState, const char*>, 5> stateNames{{
    {CampaignState::Open, "Open"},
    {CampaignState::Ended, "Ended"},
    {CampaignState::Entered, "Entered"},
    {CampaignState::Abandoned, "Abandoned"},
    {CampaignState::Replaced, "Replaced"},
}};

}  // namespace

QString shownState(CampaignState state) {
    for (const auto& [each, name] : stateNames) {
        if (each == state)
            return QString::fromLatin1(name);
    }
    return QString();
}

QString shownName(const QString& player) {
    if (player.size() <= shownNameLength)
        return player;
    // One place is left for the ellipsis, so the result stays within the limit.
    qsizetype kept = shownNameLength - 1;
    // A pair of surrogates stays whole.
    if (player[kept - 1].isHighSurrogate())
        --kept;
    return player.left(kept) + QChar(0x2026);
}

QString wholeNameTip(const QString& player) {
    return player.size() > shownNameLength ? player : QString();
}

std::optional<CampaignState> stateNamed(const QString& name) {
    for (const auto& [each, shown] : stateNames) {
        if (name == QLatin1String(shown))
            return each;
    }
    return std::nullopt;
}

QStringList shownStates() {
    QStringList names;
    for (const auto& [state, name] : stateNames)
        names << QString::fromLatin1(name);
    return names;
}

}  // namespace marvek::history_view
