// SPDX-License-Identifier: GPL-3.0-or-later
#include "campaign_play.h"

#include "campaign/scenarios.h"
#include "form/text_rules.h"

namespace marvek::bench {

namespace {

const QString& gameName(Game game) {
    return game == Game::One ? marvekOne : marvekTwo;
}

QString typeName(CampaignType type) {
    return type == CampaignType::Standard ? QStringLiteral("STANDARD")
                                          : QStringLiteral("ALTERNATE");
}

}  // namespace

void startCampaign(BenchForm& bench, Game game, CampaignType type) {
    MarvekCar& form = bench.form();
    form.Namtext.setText(QStringLiteral("BENCH"));
    // The caption is checked before each click, so a game already showing takes none. The limit of
    // three keeps a caption that never matches from looping forever.
    for (int i = 0; i < 3 && form.gam.caption() != gameName(game); ++i)
        bench.click("ComGAM");
    for (int i = 0; i < 3 && form.Camp.caption() != typeName(type); ++i)
        bench.click("ComCAMP");
    bench.click("ComDIF");
    bench.click("ComDIF");
}

bool playBattle(BenchForm& bench, int outcomeClicks) {
    // The count is read first because success is judged by the form itself: it must show exactly
    // one battle more afterwards.
    const int before = battlesCounted(bench);
    bench.click("ComLBT");
    for (int i = 0; i < outcomeClicks; ++i)
        bench.click("ComOUT");
    bench.click("ComSBAT");
    // The panel is closed before returning, so that the next battle starts from the main window.
    if (bench.form().ColFr.isVisible())
        bench.click("ComEX");
    return battlesCounted(bench) == before + 1;
}

int campaignOutcome(int n) {
    constexpr int pattern[] = {1, 2, 1, 3, 1, 2, 2, 1};
    // The pattern repeats every eight battles: battle 11 takes entry 11 % 8 = 3, three clicks. `n`
    // must not be negative.
    return pattern[n % 8];
}

void endCampaign(BenchForm& bench) {
    MarvekCar& form = bench.form();
    // Answers left from earlier clicks would be taken first and shift these two.
    bench.dialogs().clearAnswers();
    bench.dialogs().answerNext(true);   // really end the campaign
    bench.dialogs().answerNext(false);  // not dismissed (the first game asks)
    bench.click("ComECAMP");
    // If only one question was asked, the "no" is still queued and would answer a later, unrelated
    // question.
    bench.dialogs().clearAnswers();
    if (form.MarvekFr.isVisible()) {
        bench.click("ComBB");
        bench.click("ComOK");
    }
}

bool enterHallOfFame(BenchForm& bench) {
    if (!bench.form().ComTRANS.isEnabled())
        return false;
    bench.click("ComTRANS");
    // startCampaign() typed a name, so an empty name field after the click is the sign that the
    // entry was made.
    return bench.form().Namtext.text().isEmpty();
}

int battlesCounted(BenchForm& bench) {
    return static_cast<int>(lenientNumber(bench.form().Bat.caption()));
}

int scenarioCount(Game game) {
    return game == Game::One ? 30 : 23;
}

}  // namespace marvek::bench
