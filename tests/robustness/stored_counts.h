// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace marvek::robustness {

// Whether the battle and retreat counts history.db keeps for each campaign, and its first
// battle where the file keeps that too, are those its battle rows give when counted again: an
// empty text when they are (or the file holds no stored counts yet), else the campaigns that
// differ.
QString storedCountsProblem(const QString& historyFile);

}  // namespace marvek::robustness
