// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/date_choice.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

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
}

// The calendar, made at its first opening (two of them cost the window's opening), opens on
// this month while no day is chosen, not on the one that stands for none.
void DateChoice::showThisMonthIfNoDay() {
    if (day() || !calendarPopup())
        return;
    QCalendarWidget* calendar = calendarWidget();
    if (calendar && calendar->isVisible()) {
        const QDate today = QDate::currentDate();
        calendar->setCurrentPage(today.year(), today.month());
    }
}

void DateChoice::mousePressEvent(QMouseEvent* event) {
    QDateEdit::mousePressEvent(event);
    showThisMonthIfNoDay();
}

std::optional<QDate> DateChoice::day() const {
    return date() == noDay ? std::nullopt : std::optional<QDate>(date());
}

void DateChoice::setDay(const std::optional<QDate>& day) {
    setDate(day && day->isValid() && *day > noDay ? *day : noDay);
}

bool DateChoice::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

void DateChoice::keyPressEvent(QKeyEvent* event) {
    const bool erases = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (erases && (!day() || lineEdit()->selectedText() == lineEdit()->text())) {
        setDate(noDay);
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
    showThisMonthIfNoDay();
}

}  // namespace marvek::history_view
