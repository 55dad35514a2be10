// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/battle_columns_shown.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <algorithm>

namespace marvek::history_view {

namespace {

// Hides or shows the battle table's columns headed England, Russia and USA, which are found by
// heading text, not by position; columns with other headings keep their state. Each heading is
// paired with the battle record member holding its points, so one loop serves all three.
struct CollapseColumn {
    const char* heading;
    double history::BattleRecord::*points;
};

const CollapseColumn collapseColumns[] = {
    {"England", &history::BattleRecord::england},
    {"Russia", &history::BattleRecord::russia},
    {"USA", &history::BattleRecord::usa},
};

// The game whose campaigns count collapse points.
const QString collapseGame = QStringLiteral("MARVEK II");

}  // namespace

void showCollapseColumnsOf(QTableView* battleTable, const history::CampaignRecord* campaign,
                           const std::vector<history::BattleRecord>& battles) {
    const QAbstractItemModel* model = battleTable->model();
    // Null when no campaign is given; then the battles alone decide.
    const bool counted = campaign && campaign->game == collapseGame;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString heading = model->headerData(column, Qt::Horizontal).toString();
        for (const CollapseColumn& collapse : collapseColumns) {
            if (heading != QLatin1String(collapse.heading))
                continue;
            const bool held = std::any_of(
                battles.begin(), battles.end(),
                [&](const history::BattleRecord& b) { return b.*collapse.points != 0; });
            // Set both ways at every call, so a column hidden for one campaign comes back for the
            // next one that needs it.
            battleTable->setColumnHidden(column, !counted && !held);
        }
    }
}

}  // namespace marvek::history_view
