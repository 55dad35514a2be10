// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/csv_cells.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace marvek::history {

namespace {

void appendLatin1(QByteArray& out, const char* text, qsizetype size) {
    out.append(text, size);
}

bool needsQuotes(char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
}

// A spreadsheet runs a cell that begins so as a formula.
bool looksLikeAFormula(const QString& text) {
    if (text.isEmpty())
        return false;
    const char16_t first = text.front().unicode();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
           first == u'\r';
}

// `count` digits of `value`, leading zeros included.
char* putDigits(char* at, int value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return at + count;
}

}  // namespace

void appendText(QByteArray& out, const QString& text) {
    // As the file read does: a NUL is a blank.
    if (text.contains(QChar(u'\0')))
        return appendText(out, QString(text).replace(QChar(u'\0'), QChar(u' ')));
    if (looksLikeAFormula(text))
        return appendText(out, QLatin1Char('\'') + text);
    bool plain = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || needsQuotes(static_cast<char>(u))) {
            plain = false;
            break;
        }
    }
    if (plain) {
        const qsizetype at = out.size();
        out.resize(at + text.size());
        char* bytes = out.data() + at;
        for (const QChar c : text)
            *bytes++ = static_cast<char>(c.unicode());
        return;
    }
    const QByteArray bytes = text.toUtf8();
    if (!std::any_of(bytes.begin(), bytes.end(), needsQuotes)) {
        out.append(bytes);
        return;
    }
    out.append('"');
    for (const char c : bytes) {
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
}

void appendNumberText(QByteArray& out, const QString& number) {
    appendLatin1(out, number.toLatin1().constData(), number.size());
}

// As the window writes numbers: the shortest decimal form, no exponent.
void appendNumber(QByteArray& out, double value) {
    if (!std::isfinite(value) || value == 0.0) {
        out.append('0');
        return;
    }
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    appendLatin1(out, buffer, result.ptr - buffer);
}

void appendWhole(QByteArray& out, qint64 value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    appendLatin1(out, buffer, result.ptr - buffer);
}

// ISO 8601 to the second, with the offset from UTC the time was recorded in. Written digit by
// digit: every battle row has one, and snprintf cost a tenth of a long export.
void appendDate(QByteArray& out, const QDateTime& time) {
    if (!time.isValid())
        return;
    const QDate date = time.date();
    const QTime clock = time.time();
    const int offset = time.offsetFromUtc();
    const int offsetMinutes = std::abs(offset) / 60;
    char buffer[48];
    char* at = buffer;
    // A year of four digits is every time a player records; another is written as printf has it.
    if (date.year() >= 0 && date.year() <= 9999)
        at = putDigits(at, date.year(), 4);
    else
        at += std::snprintf(at, 12, "%04d", date.year());
    for (const auto& [separator, value] :
         {std::pair{'-', date.month()}, std::pair{'-', date.day()}, std::pair{'T', clock.hour()},
          std::pair{':', clock.minute()}, std::pair{':', clock.second()},
          std::pair{offset < 0 ? '-' : '+', offsetMinutes / 60},
          std::pair{':', offsetMinutes % 60}}) {
        *at++ = separator;
        at = putDigits(at, value, 2);
    }
    appendLatin1(out, buffer, at - buffer);
}

void appendOptional(QByteArray& out, const std::optional<double>& value) {
    if (value)
        appendNumber(out, *value);
}

void appendRounded(QByteArray& out, const std::optional<double>& value) {
    if (!value)
        return;
    if (!std::isfinite(*value)) {
        out.append('0');
        return;
    }
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::fixed, 2);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    while (text.ends_with('0'))
        text.remove_suffix(1);
    if (text.ends_with('.'))
        text.remove_suffix(1);
    if (text == "-0")
        text = "0";
    appendLatin1(out, text.data(), static_cast<qsizetype>(text.size()));
}

void appendOptional(QByteArray& out, const std::optional<int>& value) {
    if (value)
        appendWhole(out, *value);
}

}  // namespace marvek::history
