// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLayout>
#include <QList>

// A row of controls, left to right, that goes on in a second line when the window is too
// narrow for one: the history window has to fit a small screen, or a large scale, without
// cutting a caption short. Each item keeps the width it asks for; an item added as a layout
// (a label and its choice) stays whole on one line. Its minimum is two lines, split where the
// wider of them is narrowest; with room for all it takes one line's height only (a widget
// laid out by it may ask for no more as its minimum height at that width).
namespace marvek::history_view {

class TwoLineRow final : public QLayout {
public:
    explicit TwoLineRow(QWidget* parent);
    ~TwoLineRow() override;

    void addItem(QLayoutItem* item) override;
    // Keeps `row` whole on one line.
    void addRow(QLayout* row);
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Line {
        int first = 0;  // the first item of the second line; count() when all are on one
        int width = 0;
        int height = 0;
    };
    QList<QLayoutItem*> shownItems() const;
    int gap(Qt::Orientation between) const;
    // The items as laid out in `width` (inside the margins): on one line where they fit, else
    // as many as fit on the first line and the rest on the second.
    Line linesFor(const QList<QLayoutItem*>& items, int width) const;
    // The narrowest width the items take on at most two lines.
    int narrowest(const QList<QLayoutItem*>& items) const;
    int widthOf(const QList<QLayoutItem*>& items, int from, int to) const;
    int heightOf(const QList<QLayoutItem*>& items, int from, int to) const;
    int marginsWidth() const;
    int marginsHeight() const;

    QList<QLayoutItem*> items_;
};

}  // namespace marvek::history_view
