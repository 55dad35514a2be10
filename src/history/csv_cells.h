// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// The cells of the export's CSV files, appended straight into the file's bytes: an export of
// a long history writes millions of cells, and a string made for each cost most of it.
namespace marvek::history {

// RFC 4180: quoted when it holds a comma, a quote or a line break, quotes doubled; UTF-8. A
// text that a spreadsheet would run as a formula (beginning with =, +, -, @, a tab or a CR)
// gets a leading apostrophe, and a NUL is written as a blank, as the file read reads it.
void appendText(QByteArray& out, const QString& text);
// A number the program already wrote as text (numberText), as it is.
void appendNumberText(QByteArray& out, const QString& number);
// As the window writes numbers: the shortest decimal form, no exponent; 0 for a negative
// zero and for what is not a finite number.
void appendNumber(QByteArray& out, double value);
void appendWhole(QByteArray& out, qint64 value);
// ISO 8601 to the second, with the offset from UTC the time was recorded in; nothing for an
// invalid time.
void appendDate(QByteArray& out, const QDateTime& time);
// Nothing when there is no value.
void appendOptional(QByteArray& out, const std::optional<double>& value);
void appendOptional(QByteArray& out, const std::optional<int>& value);
// Rounded to two decimals as the window shows it, trailing zeros dropped (733.33, 700);
// nothing when there is no value.
void appendRounded(QByteArray& out, const std::optional<double>& value);

}  // namespace marvek::history
