// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace marvek::history_view {

// Asks for a note of several lines, starting with `note`: the note written, none when
// cancelled. Tab moves on to the buttons, as everywhere else, rather than typing a tab into
// the note; Ctrl+Enter presses OK.
std::optional<QString> askForNote(QWidget* parent, const QString& title, const QString& heading,
                                  const QString& note);

}  // namespace marvek::history_view
