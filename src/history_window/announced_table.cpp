// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/announced_table.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessible>

namespace marvek::history_view {

namespace {

void announceNewCells(QAbstractItemView* table) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent gone(table, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
    QAccessibleEvent back(table, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&back);
}

}  // namespace

void announceTableChanges(QAbstractItemView* table) {
    const QAbstractItemModel* model = table->model();
    const auto announce = [table] { announceNewCells(table); };
    // After the view's own handlers, connected when the model was set: the table's cells are
    // the new ones by then.
    QObject::connect(model, &QAbstractItemModel::modelReset, table, announce);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, table, announce);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, table, announce);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, table, announce);
    QObject::connect(model, &QAbstractItemModel::columnsInserted, table, announce);
    QObject::connect(model, &QAbstractItemModel::columnsRemoved, table, announce);
}

}  // namespace marvek::history_view
