// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_texts.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace marvek::testing {

// The heading itself is not among the texts. When no column has it the list is empty, and when
// several do, their texts follow one another from left to right.
QStringList columnHeaded(QTableView* table, const char* heading) {
    QAbstractItemModel* model = table->model();
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal).toString() != QLatin1String(heading))
            continue;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, c).data().toString();
    }
    return texts;
}

// The list is flat: with 2 columns and 3 rows it has 8 texts, and the cell at row 1, column 0 is
// at index 4.
QStringList cells(QTableView* table) {
    QAbstractItemModel* model = table->model();
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c)
        texts << model->headerData(c, Qt::Horizontal).toString();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->index(row, c).data().toString();
    }
    return texts;
}

}  // namespace marvek::testing
