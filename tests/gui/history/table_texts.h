// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QTableView;

namespace marvek::testing {

// The texts of the column headed `heading`, top to bottom, as the table shows them.
QStringList columnHeaded(QTableView* table, const char* heading);

// Every heading and then every cell of a table, row by row, as shown.
QStringList cells(QTableView* table);

}  // namespace marvek::testing
