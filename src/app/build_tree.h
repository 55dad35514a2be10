// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace marvek {

// Whether this program runs from the build tree `buildTree` (its own folder or one below it),
// which then lends it what an installed copy finds beside it. Both are compared by their
// canonical names: the tree is named as the build host names it, the program may see it under
// another (a drive letter under Wine, a link). An empty name is no tree: false.
bool runsFromBuildTree(const QString& buildTree);

}  // namespace marvek
