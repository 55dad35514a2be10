// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/two_line_row.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace marvek::history_view {

// Places items on one or two lines by their size hints. The measuring methods first leave out
// empty items, so the indices passed among the helpers count shown items, not entries of items_.
// linesFor() chooses the split for heightForWidth(), minimumSize() and setGeometry() alike, so the
// height announced for a width matches what is laid out in it. The helpers reckon without margins:
// the public sizes add them, and setGeometry() takes them off.
TwoLineRow::TwoLineRow(QWidget* parent) : QLayout(parent) {}

// The layout owns its items; takeAt(0) gives null once the list is empty, which ends the loop.
TwoLineRow::~TwoLineRow() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TwoLineRow::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

// `row` must not have a parent yet: addChildLayout() makes it a child of this layout, while
// addItem() only lists it.
void TwoLineRow::addRow(QLayout* row) {
    addChildLayout(row);
    addItem(row);
}

QLayoutItem* TwoLineRow::itemAt(int index) const {
    // Qt walks a layout by index until it gets null, so an index past the end must be answered.
    return index >= 0 && index < count() ? items_.at(index) : nullptr;
}

QLayoutItem* TwoLineRow::takeAt(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

QList<QLayoutItem*> TwoLineRow::shownItems() const {
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : items_) {
        // A hidden widget's item counts as empty and so takes neither width nor a gap.
        if (!item->isEmpty())
            shown.append(item);
    }
    return shown;
}

int TwoLineRow::gap(Qt::Orientation between) const {
    if (spacing() >= 0)
        return spacing();
    // A style that spaces by the kind of control gives its spacing between two of any kind.
    const QWidget* owner = parentWidget();
    // A style may answer with a negative number, which is raised to 0 so that items do not
    // overlap.
    return owner ? std::max(0, owner->style()->layoutSpacing(QSizePolicy::DefaultType,
                                                             QSizePolicy::DefaultType, between,
                                                             nullptr, owner))
                 : 0;
}

// Takes the items from `from` up to but not including `to`, with gaps only between them: widths
// 50, 30 and 40 with a gap of 6 make 132, the last two alone 76.
int TwoLineRow::widthOf(const QList<QLayoutItem*>& items, int from, int to) const {
    int width = 0;
    for (int i = from; i < to; ++i)
        width += items.at(i)->sizeHint().width() + (i > from ? gap(Qt::Horizontal) : 0);
    return width;
}

int TwoLineRow::heightOf(const QList<QLayoutItem*>& items, int from, int to) const {
    int height = 0;
    for (int i = from; i < to; ++i)
        height = std::max(height, items.at(i)->sizeHint().height());
    return height;
}

TwoLineRow::Line TwoLineRow::linesFor(const QList<QLayoutItem*>& items, int width) const {
    const int all = static_cast<int>(items.size());
    Line line;
    line.first = all;
    if (widthOf(items, 0, all) <= width) {
        line.width = widthOf(items, 0, all);
        line.height = heightOf(items, 0, all);
        return line;
    }
    // The first item stays on the first line even if it is wider than `width`.
    line.first = 1;
    // With widths 50, 30, 40, a gap of 6 and 90 to fill, two items take 86 and a third would make
    // 132, so the second line starts at item 2.
    while (line.first < all && widthOf(items, 0, line.first + 1) <= width)
        ++line.first;
    line.width = std::max(widthOf(items, 0, line.first), widthOf(items, line.first, all));
    line.height =
        heightOf(items, 0, line.first) + gap(Qt::Vertical) + heightOf(items, line.first, all);
    return line;
}

// Tries each split and keeps the smallest of the wider lines: for 50, 30, 40 with a gap of 6, the
// splits need 76 and 86, so 76 is returned.
int TwoLineRow::narrowest(const QList<QLayoutItem*>& items) const {
    const int all = static_cast<int>(items.size());
    int width = widthOf(items, 0, all);
    for (int first = 1; first < all; ++first)
        width = std::min(width, std::max(widthOf(items, 0, first), widthOf(items, first, all)));
    return width;
}

int TwoLineRow::marginsWidth() const {
    const QMargins m = contentsMargins();
    return m.left() + m.right();
}

int TwoLineRow::marginsHeight() const {
    const QMargins m = contentsMargins();
    return m.top() + m.bottom();
}

int TwoLineRow::heightForWidth(int width) const {
    return linesFor(shownItems(), width - marginsWidth()).height + marginsHeight();
}

QSize TwoLineRow::sizeHint() const {
    const QList<QLayoutItem*> items = shownItems();
    const int all = static_cast<int>(items.size());
    // Asks for one line, so that the second appears only when the window gives less width.
    return QSize(widthOf(items, 0, all), heightOf(items, 0, all)) +
           QSize(marginsWidth(), marginsHeight());
}

QSize TwoLineRow::minimumSize() const {
    const QList<QLayoutItem*> items = shownItems();
    const int width = narrowest(items);
    // linesFor() may fill the first line further than the split narrowest() found, but that only
    // shortens the second, so both still fit.
    return QSize(width, linesFor(items, width).height) + QSize(marginsWidth(), marginsHeight());
}

void TwoLineRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QList<QLayoutItem*> items = shownItems();
    const QRect inside = rect.marginsRemoved(contentsMargins());
    const Line line = linesFor(items, inside.width());
    const int all = static_cast<int>(items.size());
    const int firstHeight = heightOf(items, 0, line.first);
    int x = inside.left();
    int top = inside.top();
    int height = firstHeight;
    for (int i = 0; i < all; ++i) {
        // Not reached when all items are on one line, as line.first is then their count. Going
        // back to the left edge also drops the gap added after the first line's last item.
        if (i == line.first) {
            x = inside.left();
            top += firstHeight + gap(Qt::Vertical);
            height = heightOf(items, line.first, all);
        }
        const QSize wanted = items.at(i)->sizeHint();
        // Each item in the middle of its line's height, as a row of a box layout has them.
        items.at(i)->setGeometry(
            QRect(x, top + (height - wanted.height()) / 2, wanted.width(), wanted.height()));
        x += wanted.width() + gap(Qt::Horizontal);
    }
}

}  // namespace marvek::history_view
