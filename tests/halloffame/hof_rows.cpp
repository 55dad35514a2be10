// SPDX-License-Identifier: GPL-3.0-or-later
#include "hof_rows.h"

namespace marvek::testing {

// Turns short test rows into the eight texts of a full row and reads the same shape back from the
// table and the grid, so that tests can compare plain lists of bytes. The middle columns are
// derived from the name: Ann with 1200 gives "Ann", "Ann dif" and so on to "Ann m2", then "1200".
// An empty name leaves them empty.
QList<QByteArray> rowLines(const HofRow& row) {
    const QByteArray name(row.name);
    QList<QByteArray> lines{name};
    for (const char* column : {" dif", " war", " bat", " ret", " m1", " m2"})
        lines.push_back(name.isEmpty() ? QByteArray() : name + column);
    lines.push_back(QByteArray(row.score));
    return lines;
}

QList<QByteArray> hofLines(const GameRows& first, const GameRows& second) {
    QList<QByteArray> lines;
    for (const HofRow& row : first)
        lines += rowLines(row);
    for (const HofRow& row : second)
        lines += rowLines(row);
    return lines;
}

// Offset 0 fills table rows 1 to 5 and offset 5 fills rows 6 to 10; the other rows are left alone.
void putRows(HallOfFameTable& table, int offset, const GameRows& rows) {
    for (int k = 1; k <= 5; ++k) {
        const QList<QByteArray> texts = rowLines(rows[static_cast<size_t>(k - 1)]);
        for (int c = 1; c <= hofColumns; ++c)
            table.cell(offset + k, c) = QString::fromUtf8(texts[c - 1]);
    }
}

QList<QByteArray> rowOf(const HallOfFameTable& table, int row) {
    QList<QByteArray> texts;
    for (int c = 1; c <= hofColumns; ++c)
        texts.push_back(table.cell(row, c).toUtf8());
    return texts;
}

QList<QByteArray> gridLine(MarvekCar& form, int k) {
    QList<QByteArray> texts;
    for (int c = 1; c <= hofColumns; ++c)
        texts.push_back(form.hof((k - 1) * hofColumns + c).caption().toUtf8());
    return texts;
}

bool gridEmpty(MarvekCar& form) {
    for (int i = 1; i <= 5 * hofColumns; ++i) {
        if (!form.hof(i).caption().isEmpty())
            return false;
    }
    return true;
}

}  // namespace marvek::testing
