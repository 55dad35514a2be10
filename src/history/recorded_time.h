// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// The times the history records: the local date and time with its offset, to the millisecond,
// as "2026-05-01T20:15:02.125+02:00" ("...Z" where the offset is zero).
namespace marvek::history {

// `time` as recorded, in the offset it has.
QString recordedTimeText(const QDateTime& time);
// Now, as recorded.
QString recordedTimeNow();

// A recorded time read without Qt's general parser, which cost most of reading a long
// history; none for any other text.
std::optional<QDateTime> quickRecordedTime(const QString& text);
// Any time: the recorded forms quickly, anything else through the general parser.
QDateTime recordedTimeFrom(const QVariant& value);

}  // namespace marvek::history
