// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QTableView;

namespace marvek::history_view {

// The widths the player gives the columns of a table by dragging (or double-clicking) the
// edge of a heading, kept by heading in the program's settings under `key`: the window fits
// its columns to what they show, and then gives these columns their width again, at the next
// reading of the history, the next opening and in the next run. The stretched last column
// follows the window and is not kept.
class KeptColumnWidths final : public QObject {
public:
    KeptColumnWidths(QTableView* table, QString key);

    // Fits the columns to the rows in view, then gives the kept columns their width.
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resized(int column, int width);
    QString headingOf(int column) const;

    QTableView* table_;
    QString key_;
    QHash<QString, int> widths_;
    bool byPlayer_ = false;  // while the player's mouse is down on the headings
    bool changed_ = false;
};

}  // namespace marvek::history_view
