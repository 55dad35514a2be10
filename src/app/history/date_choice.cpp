// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history/date_choice.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

namespace marvek::history_view {

namespace {

// Before any day the program recorded: it stands for none.
const QDate noDay(2000, 1, 1);

}  // namespace

DateChoice::DateChoice(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setMinimumDate(noDay);
    setSpecialValueText(QStringLiteral("any"));
    setCalendarPopup(true);
    setDate(noDay);
    calendarWidget()->installEventFilter(this);
}

// The calendar opens on this month while no day is chosen, not on the one that stands for none.
bool DateChoice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == calendarWidget() && event->type() == QEvent::Show && !day()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

std::optional<QDate> DateChoice::day() const {
    return date() == noDay ? std::nullopt : std::optional<QDate>(date());
}

void DateChoice::setDay(const std::optional<QDate>& day) {
    setDate(day && day->isValid() && *day > noDay ? *day : noDay);
}

void DateChoice::keyPressEvent(QKeyEvent* event) {
    const bool erases = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (erases && (!day() || lineEdit()->selectedText() == lineEdit()->text())) {
        setDate(noDay);
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

}  // namespace marvek::history_view
