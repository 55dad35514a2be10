// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_fixture.h"

#include "history/history_csv.h"
#include "test_files.h"

namespace marvek::testing {

void PrintTo(const HistorySeen& seen, std::ostream* out) {
    *out << seen.campaigns.toStdString() << seen.battles.toStdString()
         << seen.gaps.join(u'\n').toStdString();
}

HistorySeen HistoryFixture::seen() {
    QStringList gaps;
    for (const history::CampaignRecord& campaign : store().campaigns()) {
        for (const history::GapRecord& gap : store().gaps(campaign.id))
            gaps << QStringLiteral("%1: %2").arg(campaign.id).arg(history::gapDescription(gap));
    }
    return {history::campaignsCsv(store().campaigns()), history::battlesCsv(store().allBattles()),
            gaps, contentOf(path(QStringLiteral("sav.dat"))),
            contentOf(path(QStringLiteral("hof.dat")))};
}

HistoryFixture::HistoryFixture() {
    EXPECT_TRUE(dir_.isValid());
    startIn(dir_.path());
}

HistoryFixture::~HistoryFixture() = default;

void HistoryFixture::restart(const std::function<void()>& whileStopped) {
    if (parts_)
        earlierWarnings_ += parts_->warnings();
    parts_.reset();
    if (whileStopped)
        whileStopped();
    startIn(directory_);
}

void HistoryFixture::startIn(const QString& directory) {
    directory_ = directory;
    if (parts_)
        earlierWarnings_ += parts_->warnings();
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

}  // namespace marvek::testing
