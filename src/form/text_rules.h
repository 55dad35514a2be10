// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// The rules by which the program reads numbers out of field texts and writes them back.
namespace marvek {

// The longest leading decimal number after optional blanks (sign and decimal point allowed);
// "", "-" and any other text read as 0. A number too large to represent also reads as 0.
double lenientNumber(const QString& text);

// The whole text, blanks around it allowed, must be a decimal number; otherwise no value.
std::optional<double> strictNumber(const QString& text);

// A strict whole number, or 0 where the text is no whole number (the read of a played mark).
int strictWholeOrZero(const QString& text);

// Shortest decimal form: no leading blank, no exponent, no trailing zeros, "-0" as "0".
// A value that is not finite is written as "0": such a text could not be read back.
QString numberText(double value);

// Rounded down towards minus infinity.
double wholePart(double value);

}  // namespace marvek
