// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_fixture.h"

#include <QFile>
#include <QList>

#include "history/history_csv.h"
#include "test_files.h"

namespace marvek::testing {

// GoogleTest calls this to show a value when a comparison fails. The contents of sav.dat and
// hof.dat are not printed, so a difference in those alone does not show in the text.
void PrintTo(const HistorySeen& seen, std::ostream* out) {
    *out << seen.campaigns.toStdString() << seen.battles.toStdString()
         << seen.gaps.join(u'\n').toStdString() << seen.endedWarOutcomes.join(u'\n').toStdString()
         << seen.endingMoments.join(u'\n').toStdString();
}

// Everything is turned into text or bytes, so two runs can be compared by value after their stores
// are gone.
HistorySeen HistoryFixture::seen() {
    QStringList gaps;
    QStringList endedWarOutcomes;
    QStringList endingMoments;
    for (const history::CampaignRecord& campaign : store().campaigns()) {
        for (const history::GapRecord& gap : store().gaps(campaign.id))
            gaps << QStringLiteral("%1: %2").arg(campaign.id).arg(history::gapDescription(gap));
        if (!campaign.endedWarOutcome.isEmpty())
            endedWarOutcomes
                << QStringLiteral("%1: %2").arg(campaign.id).arg(campaign.endedWarOutcome);
        // A campaign without a valid closing time adds no line, hence the id in front of each
        // entry. Milliseconds are kept, so endings within one second still differ.
        if (campaign.closed.isValid())
            endingMoments << QStringLiteral("%1: %2")
                                 .arg(campaign.id)
                                 .arg(campaign.closed.toString(Qt::ISODateWithMs));
    }
    return {history::campaignsCsv(store().campaigns()),
            history::battlesCsv(store().allBattles()),
            gaps,
            endedWarOutcomes,
            endingMoments,
            contentOf(path(QStringLiteral("sav.dat"))),
            contentOf(path(QStringLiteral("hof.dat")))};
}

HistoryFixture::HistoryFixture() {
    EXPECT_TRUE(dir_.isValid());
    startIn(dir_.path());
}

HistoryFixture::~HistoryFixture() = default;

void HistoryFixture::restart(const std::function<void()>& whileStopped) {
    // The warnings go with the parts, so they are copied out first. startIn() then finds parts_
    // null and does not add them twice.
    if (parts_)
        earlierWarnings_ += parts_->warnings();
    parts_.reset();
    // Runs with the old parts destroyed and the new ones not yet built. Calling an empty
    // std::function would throw.
    if (whileStopped)
        whileStopped();
    startIn(directory_);
}

void HistoryFixture::startIn(const QString& directory) {
    directory_ = directory;
    if (parts_)
        earlierWarnings_ += parts_->warnings();
    // Without this, make_unique would build the new parts while the old ones still had the
    // directory in use.
    parts_.reset();
    parts_ = std::make_unique<StartedParts>(directory, dialogs_);
}

void HistoryFixture::setUp(const robustness::CampaignSetup& setup) {
    ASSERT_TRUE(robustness::setUpCampaign(form(), setup));
}

void HistoryFixture::record(int outcomeClicks) {
    ASSERT_TRUE(robustness::recordBattle(form(), outcomeClicks));
}

void HistoryFixture::end(bool dismissed) {
    ASSERT_TRUE(robustness::endCampaign(form(), dialogs_, dismissed));
}

void HistoryFixture::enter() {
    ASSERT_TRUE(robustness::click(form(), QStringLiteral("ComTRANS")));
}

void HistoryFixture::remove() {
    ASSERT_TRUE(robustness::click(form(), QStringLiteral("ComDELCAR")));
}

void HistoryFixture::reset() {
    ASSERT_TRUE(robustness::click(form(), QStringLiteral("ComRESET")));
}

void writeOldHallOfFame(const QString& file) {
    QList<QByteArray> lines(80);
    const QList<QByteArray> first{"OLD GUARD", "HARD", "TOTAL VICTORY", "12", "1",
                                  "3",         "-",    "5120"};
    const QList<QByteArray> second{"RED BARON", "EASY", "DEFEAT", "9", "-", "-", "2", "-300"};
    // Entry fields start at indexes 0 and 40: "RED BARON" lands at 40 and "-300" at 47. Indexes 8
    // to 39 and 48 to 79 stay empty but are still written as lines.
    for (int c = 0; c < 8; ++c) {
        lines[c] = first[c];
        lines[40 + c] = second[c];
    }
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    for (const QByteArray& line : lines)
        out.write(line + "\r\n");
}

}  // namespace marvek::testing
