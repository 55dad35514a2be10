// SPDX-License-Identifier: GPL-3.0-or-later
#include "robustness/crash_player.h"

#include "form/marvek_car.h"

namespace marvek::robustness {

namespace {

// None is empty, and step() adds a number: an empty name box would make it start the naming again.
const QString names[] = {
    QStringLiteral("Crash"),
    QStringLiteral(" Heinz, \"Fast\" "),
    QStringLiteral("J\u00fcrgen M\u00fcller"),
    QStringLiteral("Zo\u00eb"),
};

}  // namespace

CrashPlayer::CrashPlayer(MarvekCar& form, testing::ScriptedDialogs& dialogs, CrashPlay play,
                         std::uint32_t seed)
    : form_(form), dialogs_(dialogs), play_(play), random_(seed) {
    battlesLeft_ = play_ == CrashPlay::Battles ? 5 + pick(20) : 1 + pick(3);
    // The rule reads dismissed_ when the question comes, so endStep() can still choose the answer.
    // It holds this object, which must therefore outlive the questions.
    dialogs_.setRule([this](const QString& prompt) {
        return prompt == u"HAVE YOU BEEN DISMISSED?" ? dismissed_ : true;
    });
}

// The distribution includes both ends, so pick(4) gives 0 to 3; below must be at least 1.
int CrashPlayer::pick(int below) {
    return std::uniform_int_distribution<int>(0, below - 1)(random_);
}

bool CrashPlayer::click(const char* name) {
    return robustness::click(form_, QString::fromLatin1(name));
}

bool CrashPlayer::step() {
    // The collapse panel lies over DEL CAMPAIGN; the player closes it first.
    if (form_.ColFr.isVisible())
        return click("ComEX");
    if (form_.MarvekFr.isVisible()) {
        // The count falls only when the click works. If ComBB cannot be clicked, ComOK is tried in
        // the same step.
        if (finalBattleClicks_ > 0 && click("ComBB")) {
            --finalBattleClicks_;
            return true;
        }
        return click("ComOK");
    }
    if (form_.ComTRANS.isEnabled())
        return click("ComTRANS");
    if (!form_.Namtext.isLocked() && form_.Namtext.text().isEmpty()) {
        if (play_ == CrashPlay::HallOfFame && pick(5) == 0)
            return click("ComRESET");
        gameClicks_ = 1 + pick(2);
        typeClicks_ = 1 + pick(2);
        difficultyClicks_ = 1 + pick(4);
        outcomeClicks_ = -1;
        battlesLeft_ = play_ == CrashPlay::Battles ? 5 + pick(20) : 1 + pick(3);
        const QString name = names[pick(4)] + QString::number(pick(1000));
        return typeName(form_, name);
    }
    if (gameClicks_ + typeClicks_ + difficultyClicks_ > 0)
        return setUpStep();
    if (battlesLeft_ <= 0 && outcomeClicks_ < 0)
        return endStep();
    return battleStep();
}

bool CrashPlayer::setUpStep() {
    // The first counter above zero is served: 2, 1 and 3 give ComGAM twice, ComCAMP once, then
    // ComDIF three times.
    int* left = gameClicks_ > 0   ? &gameClicks_
                : typeClicks_ > 0 ? &typeClicks_
                                  : &difficultyClicks_;
    const char* button = left == &gameClicks_   ? "ComGAM"
                         : left == &typeClicks_ ? "ComCAMP"
                                                : "ComDIF";
    --*left;
    return click(button);
}

// One battle is spread over several steps. If 3 is drawn, they are ComLBT, ComOUT three times and
// ComSBAT, while outcomeClicks_ goes 3, 2, 1, 0 and back to -1.
bool CrashPlayer::battleStep() {
    if (outcomeClicks_ < 0) {
        outcomeClicks_ = 1 + pick(5);
        return click("ComLBT");
    }
    if (outcomeClicks_ > 0) {
        --outcomeClicks_;
        if (click("ComOUT"))
            return true;
        outcomeClicks_ = 0;  // BAT is off (the campaign has ended): OK records nothing new
    }
    outcomeClicks_ = -1;
    // The battle counts even if ComSBAT cannot be clicked, so step() still gets to endStep().
    --battlesLeft_;
    if (click("ComSBAT"))
        return true;
    return click("ComLBT");
}

bool CrashPlayer::endStep() {
    if (play_ == CrashPlay::Battles)
        return click("ComDELCAR");
    // Both are drawn before the click: the question is answered while it runs, and later steps
    // spend the ComBB clicks if MarvekFr shows.
    dismissed_ = pick(2) == 0;
    finalBattleClicks_ = 1 + pick(4);
    return click("ComECAMP");
}

}  // namespace marvek::robustness
