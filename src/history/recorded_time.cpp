// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/recorded_time.h"

namespace marvek::history {

namespace {

// Field of the text from `from`, `count` digits long.
bool digits(const QString& text, qsizetype from, qsizetype count, int& number) {
    // The caller must have made sure that the text reaches `from` + `count`; nothing is checked
    // here. After a failure `number` holds only the digits read so far.
    number = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        // Only the ASCII digits pass, not those of other scripts.
        if (c < u'0' || c > u'9')
            return false;
        number = number * 10 + (c - u'0');
    }
    return true;
}

// "2026-05-01T20:15:02.125" leads both forms.
constexpr qsizetype localLength = 23;
constexpr qsizetype zeroOffsetLength = localLength + 1;  // "Z"
constexpr qsizetype offsetLength = localLength + 6;      // "+02:00"

// The offset from UTC in seconds, when the text after the local time is one.
std::optional<int> offsetFrom(const QString& text) {
    // The total length decides which form is possible: 24 characters for "Z", 29 for a signed
    // offset.
    if (text.size() == zeroOffsetLength && text[localLength] == u'Z')
        return 0;
    int hours = 0, minutes = 0;
    // At any other length the sign is a null character, which fails the first test below before
    // the later positions are read. "-03:30" gives -(3 * 3600 + 30 * 60) = -12600.
    const QChar sign = text.size() == offsetLength ? text[localLength] : QChar();
    if ((sign != u'+' && sign != u'-') || text[localLength + 3] != u':' ||
        !digits(text, localLength + 1, 2, hours) || !digits(text, localLength + 4, 2, minutes))
        return std::nullopt;
    return (sign == u'-' ? -1 : 1) * (hours * 3600 + minutes * 60);
}

}  // namespace

QString recordedTimeText(const QDateTime& time) {
    // A time of the local kind would be written without its offset; converting it to a fixed
    // offset of the same size keeps the clock reading and makes Qt write the offset too.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QString recordedTimeNow() {
    return recordedTimeText(QDateTime::currentDateTime());
}

std::optional<QDateTime> quickRecordedTime(const QString& text) {
    // The length comes first: it covers every fixed position read here and in the digit fields
    // below.
    if (text.size() < zeroOffsetLength || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' ||
        text[13] != u':' || text[16] != u':' || text[19] != u'.')
        return std::nullopt;
    int year, month, day, hour, minute, second, millisecond;
    if (!digits(text, 0, 4, year) || !digits(text, 5, 2, month) || !digits(text, 8, 2, day) ||
        !digits(text, 11, 2, hour) || !digits(text, 14, 2, minute) ||
        !digits(text, 17, 2, second) || !digits(text, 20, 3, millisecond))
        return std::nullopt;
    const std::optional<int> offset = offsetFrom(text);
    if (!offset)
        return std::nullopt;
    const QDateTime time(QDate(year, month, day), QTime(hour, minute, second, millisecond),
                         Qt::OffsetFromUTC, *offset);
    // Digits in the right places may still be no date, as in "2026-02-30"; such a text is refused
    // like any other.
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// A text that neither way can read comes back as an invalid QDateTime.
QDateTime recordedTimeFrom(const QVariant& value) {
    const QString text = value.toString();
    if (const std::optional<QDateTime> quick = quickRecordedTime(text))
        return *quick;
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

}  // namespace marvek::history
