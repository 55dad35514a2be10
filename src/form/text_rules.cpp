// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/text_rules.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "form/whole_int.h"

namespace marvek {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Length of the decimal number that starts at `from`, 0 when there is none.
qsizetype numberLength(const QString& text, qsizetype from) {
    qsizetype i = from;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    return digits == 0 ? 0 : i - from;
}

qsizetype skipBlanks(const QString& text, qsizetype from) {
    while (from < text.size() && text[from] == u' ')
        ++from;
    return from;
}

// `number` is a sign, digits and a decimal point only. Read without the C library's locale,
// which the toolkit sets from the user's: a decimal comma there would cut "2.5" to 2.
double parse(const QString& number) {
    const std::string ascii = number.toStdString();
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    const bool negative = first != last && *first == '-';
    if (first != last && (*first == '-' || *first == '+'))
        ++first;
    double value = 0;
    const std::from_chars_result read =
        std::from_chars(first, last, value, std::chars_format::fixed);
    // Out of range (too large, or too small to be told from zero) reads as 0.
    if (read.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

}  // namespace

double lenientNumber(const QString& text) {
    const qsizetype start = skipBlanks(text, 0);
    const qsizetype length = numberLength(text, start);
    return length == 0 ? 0.0 : parse(text.mid(start, length));
}

std::optional<double> strictNumber(const QString& text) {
    const qsizetype start = skipBlanks(text, 0);
    const qsizetype length = numberLength(text, start);
    if (length == 0 || skipBlanks(text, start + length) != text.size())
        return std::nullopt;
    return parse(text.mid(start, length));
}

int strictWholeOrZero(const QString& text) {
    const std::optional<double> value = strictNumber(text);
    if (!value || *value != std::floor(*value) || std::fabs(*value) > 1e9)
        return 0;
    return wholeInt(*value).value_or(0);
}

QString numberText(double value) {
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0");
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

double wholePart(double value) {
    return std::floor(value);
}

}  // namespace marvek
