// SPDX-License-Identifier: GPL-3.0-or-later
// The recorded times: written with their offset and read back quickly in every zone.

#include <gtest/gtest.h>

#include <QTimeZone>
#include <initializer_list>

#include "history/recorded_time.h"
#include "support/table_row_printer.h"

namespace marvek::history {
namespace {

// The zone of the first of `names` the system knows: Windows' own table of zones knows some
// only by an older name.
QTimeZone zoneNamed(std::initializer_list<const char*> names) {
    // An unknown name gives an invalid QTimeZone, not an error, so the loop just goes on to the
    // next; the order of the names decides which wins when several are known.
    for (const char* name : names) {
        if (const QTimeZone zone(name); zone.isValid())
            return zone;
    }
    // With no name known the result is an invalid zone. The test's ASSERT_TRUE on row.zone then
    // fails that row before a time is built with it.
    return {};
}

struct ZoneRow {
    const char* name;
    QTimeZone zone;
    const char* recorded;
};
MARVEK_PRINT_AS_TABLE_ROW(ZoneRow)

class RecordedTimeTest : public ::testing::TestWithParam<ZoneRow> {};

TEST_P(RecordedTimeTest, IsWrittenWithItsOffsetAndReadBackQuickly) {
    const ZoneRow& row = GetParam();
    ASSERT_TRUE(row.zone.isValid());
    // A January day keeps the northern zones off summer time, which is what the expected offsets
    // rest on: New York is at -05:00 and St. John's at -03:30. A date in July would need other
    // texts.
    const QDateTime time(QDate(2026, 1, 15), QTime(20, 15, 2, 125), row.zone);
    const QString text = recordedTimeText(time);
    EXPECT_EQ(text, QLatin1String(row.recorded));
    const std::optional<QDateTime> quick = quickRecordedTime(text);
    ASSERT_TRUE(quick.has_value()) << "the general parser would have to read " << row.recorded;
    // QDateTime compares moments, so 20:15+01:00 would equal 19:15Z. The offset therefore needs
    // the check of its own below.
    EXPECT_EQ(*quick, time);
    EXPECT_EQ(quick->offsetFromUtc(), time.offsetFromUtc());
    EXPECT_EQ(recordedTimeFrom(text), time);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, RecordedTimeTest,
    ::testing::Values(
        ZoneRow{"utc", QTimeZone::utc(), "2026-01-15T20:15:02.125Z"},
        ZoneRow{"london_in_winter", QTimeZone("Europe/London"), "2026-01-15T20:15:02.125Z"},
        ZoneRow{"positive", QTimeZone("Europe/Berlin"), "2026-01-15T20:15:02.125+01:00"},
        ZoneRow{"negative", QTimeZone("America/New_York"), "2026-01-15T20:15:02.125-05:00"},
        ZoneRow{"half_hour", zoneNamed({"Asia/Kolkata", "Asia/Calcutta"}),
                "2026-01-15T20:15:02.125+05:30"},
        ZoneRow{"negative_half_hour", QTimeZone("America/St_Johns"),
                "2026-01-15T20:15:02.125-03:30"}),
    [](const ::testing::TestParamInfo<ZoneRow>& info) { return std::string(info.param.name); });

struct OtherTextRow {
    const char* name;
    const char* text;
    bool valid;  // for the general parser
};
MARVEK_PRINT_AS_TABLE_ROW(OtherTextRow)

class OtherTimeTextTest : public ::testing::TestWithParam<OtherTextRow> {};

TEST_P(OtherTimeTextTest, GoesToTheGeneralParser) {
    const OtherTextRow& row = GetParam();
    // The quick reader has to decline by giving nothing, not by giving an invalid time: only then
    // does recordedTimeFrom have the general parser decide.
    EXPECT_FALSE(quickRecordedTime(QString::fromUtf8(row.text)).has_value());
    EXPECT_EQ(recordedTimeFrom(QString::fromUtf8(row.text)).isValid(), row.valid);
}

// The first two rows are valid times in another form than the recorded one. "2026-02-30" has
// exactly the recorded form, so the quick reader must check the day itself and not just the places
// of the digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, OtherTimeTextTest,
    ::testing::Values(OtherTextRow{"without_milliseconds", "2026-01-15T20:15:02+01:00", true},
                      OtherTextRow{"without_offset", "2026-01-15T20:15:02.125", true},
                      OtherTextRow{"no_such_day", "2026-02-30T20:15:02.125Z", false},
                      OtherTextRow{"letters_for_digits", "2026-0x-15T20:15:02.125Z", false},
                      OtherTextRow{"empty", "", false}),
    [](const ::testing::TestParamInfo<OtherTextRow>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace marvek::history
