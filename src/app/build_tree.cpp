// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/build_tree.h"

#include <QCoreApplication>
#include <QDir>

namespace marvek {

bool runsFromBuildTree(const QString& buildTree) {
    // A program built to name no build tree runs from none.
    if (buildTree.isEmpty())
        return false;
    const QString tree = QDir(buildTree).canonicalPath();
    const QString program = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
    return !tree.isEmpty() && (program == tree || program.startsWith(tree + QLatin1Char('/')));
}

}  // namespace marvek
