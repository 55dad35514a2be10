// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateEdit>
#include <optional>

// A day, or none ("any"): a date field with a calendar, whose earliest date stands for no
// day. Delete or Backspace over the whole date, or over "any", makes it none again.
namespace marvek::history_view {

class DateChoice final : public QDateEdit {
public:
    explicit DateChoice(QWidget* parent);

    std::optional<QDate> day() const;
    void setDay(const std::optional<QDate>& day);

protected:
    // Tab leaves the field, as it leaves every other stop of the window; the day, month and
    // year are reached with Left and Right.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showThisMonthIfNoDay();
};

}  // namespace marvek::history_view
