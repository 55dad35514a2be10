// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/csv_cells.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

// ISO 8601 to the second, with the offset from UTC the time was recorded in.
void appendDate(QByteArray& out, const QDateTime& time) {
    if (!time.isValid())
        return;
    const QDate date = time.date();
    const QTime clock = time.time();
    const int offset = time.offsetFromUtc();
    const int offsetMinutes = std::abs(offset) / 60;
    char buffer[48];
    const int size = std::snprintf(
        buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", date.year(),
        date.month(), date.day(), clock.hour(), clock.minute(), clock.second(),
        offset < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
    appendLatin1(out, buffer, size);
}

void appendOptional(QByteArray& out, const std::optional<double>& value) {
    if (value)
        appendNumber(out, *value);
}

void appendOptional(QByteArray& out, const std::optional<int>& value) {
    if (value)
        appendWhole(out, *value);
}

}  // namespace marvek::history
