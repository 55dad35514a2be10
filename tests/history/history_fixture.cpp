// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_fixture.h"

#include "core/form_setup.h"
#include "core/form_show.h"
#include "core/interrupted_entry.h"

namespace marvek::testing {

HistoryFixture::HistoryFixture() {
    EXPECT_TRUE(dir_.isValid());
    startIn(dir_.path());
}

HistoryFixture::~HistoryFixture() {
    form_.reset();
    store_.reset();
}

void HistoryFixture::restart() {
    startIn(directory_);
}

void HistoryFixture::startIn(const QString& directory) {
    directory_ = directory;
    form_.reset();
    store_ = std::make_unique<history::HistoryStore>(
        directory, [this](const QString& message) { warnings_.append(message); });
    form_ = createMarvekCar(directory, dialogs_);
    form_->setCampaignHistory(store_.get());
    form_show(*form_);
    finishInterruptedEntry(*form_);
    // As the program does once its window is up.
    store_->openIfPresent();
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
