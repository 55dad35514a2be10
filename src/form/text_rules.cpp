#include "form/text_rules.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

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

double parse(const QString& number) {
    const std::string ascii = number.toStdString();
    const double value = std::strtod(ascii.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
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
    return static_cast<int>(*value);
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
