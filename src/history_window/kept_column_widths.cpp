// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/kept_column_widths.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QVariantMap>

#include "history_window/history_settings.h"

namespace marvek::history_view {

// Lets a table's columns be fitted to their contents while widths set with the mouse survive.
// Construction reads the kept widths; a resize counts only while a mouse button is down on the
// headings, which the event filter tracks, and the release writes the widths out. Each fit lays
// them over the measured ones.
KeptColumnWidths::KeptColumnWidths(QTableView* table, QString key)
    : QObject(table), table_(table), key_(std::move(key)) {
    const QVariantMap kept = ProgramSettings()->value(key_).toMap();
    for (auto width = kept.begin(); width != kept.end(); ++width) {
        // An entry that does not read as a positive number is dropped, and its column stays as
        // fitted.
        if (width.value().toInt() > 0)
            widths_.insert(width.key(), width.value().toInt());
    }
    QHeaderView* header = table->horizontalHeader();
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { resized(column, width); });
}

QString KeptColumnWidths::headingOf(int column) const {
    return table_->model()->headerData(column, Qt::Horizontal).toString();
}

void KeptColumnWidths::fit() {
    // This resizes sections too, but with no button down on the headings resized() ignores it, so
    // measured widths do not become kept ones.
    table_->resizeColumnsToContents();
    QHeaderView* header = table_->horizontalHeader();
    const int last = header->count() - 1;
    for (int column = 0; column < last || (column == last && !header->stretchLastSection());
         ++column) {
        const auto kept = widths_.constFind(headingOf(column));
        if (kept != widths_.constEnd())
            header->resizeSection(column, *kept);
    }
}

bool KeptColumnWidths::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            byPlayer_ = true;
            break;
        case QEvent::MouseButtonRelease:
            byPlayer_ = false;
            // A drag resizes many times; the settings are written once, at its end, and not after
            // a click that changed no width.
            if (changed_) {
                changed_ = false;
                QVariantMap kept;
                for (auto width = widths_.begin(); width != widths_.end(); ++width)
                    kept.insert(width.key(), width.value());
                ProgramSettings()->setValue(key_, kept);
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void KeptColumnWidths::resized(int column, int width) {
    const QHeaderView* header = table_->horizontalHeader();
    if (!byPlayer_ || (header->stretchLastSection() && column == header->count() - 1))
        return;
    widths_.insert(headingOf(column), width);
    changed_ = true;
}

}  // namespace marvek::history_view
