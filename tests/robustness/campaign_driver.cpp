// SPDX-License-Identifier: GPL-3.0-or-later
#include "robustness/campaign_driver.h"

#include "core/reactions.h"
#include "form/layout.h"
#include "form/marvek_car.h"

namespace marvek::robustness {

namespace {

// Held as edges rather than as a size, so covering takes four comparisons; equal edges count, so a
// panel of exactly a control's place covers it.
struct Rect {
    int left, top, right, bottom;
    bool covers(const Rect& other) const {
        return left <= other.left && top <= other.top && right >= other.right &&
               bottom >= other.bottom;
    }
};

// Null both when the layout names no container and when the name is not that of a panel; callers
// then take the control as lying directly in the window.
const Panel* containerOf(const MarvekCar& form, const Control& control) {
    const QString container = QString::fromLatin1(control.layout().container);
    return container.isEmpty() ? nullptr : dynamic_cast<const Panel*>(form.control(container));
}

// Where the control lies in the window, in twips.
Rect placeOf(const MarvekCar& form, const Control& control) {
    // Left and width come from the control's present state, top and height from its layout. A
    // control at 100 in a panel at 500 gets a left of 600.
    int left = control.state().left;
    int top = control.layout().top;
    if (const Panel* panel = containerOf(form, control)) {
        left += panel->layout().left;
        top += panel->layout().top;
    }
    return {left, top, left + control.state().width, top + control.layout().height};
}

// A shown pop-up panel that lies above the whole of a control hides it from the mouse.
bool coveredByPanel(const MarvekCar& form, const Control& control) {
    const Panel* container = containerOf(form, control);
    // A control inside a panel counts at its container's layer, so only a panel above that
    // container can hide it.
    const Layer layer = container ? container->layout().layer : control.layout().layer;
    const Rect place = placeOf(form, control);
    for (const Panel* panel : {&form.Frame1, &form.ColFr, &form.MarvekFr}) {
        // The container never hides its own controls, and a panel that is hidden, on the same
        // layer or covering only part of the control does not count.
        if (panel != container && panel->isVisible() && panel->layout().layer > layer &&
            placeOf(form, *panel).covers(place))
            return true;
    }
    return false;
}

}  // namespace

bool isClickable(const MarvekCar& form, const Control& control) {
    const Panel* panel = containerOf(form, control);
    if ((panel && !panel->isVisible()) || coveredByPanel(form, control))
        return false;
    if (const auto* button = dynamic_cast<const Button*>(&control))
        return button->isEnabled();
    if (&control == &form.Warlab)
        return true;
    // With the right edge of ret at 900, a Flab at 900 lets the click through and one at 899 does
    // not.
    if (&control == &form.ret)
        return form.Flab.left() >= placeOf(form, form.ret).right;
    return false;
}

std::vector<QString> clickableNames(const MarvekCar& form) {
    // Which controls have a click reaction is the layout's, alike in every form.
    static const std::vector<std::size_t> reacting = [&form] {
        // Places are kept, not pointers, because this static outlives the form of the first call
        // and serves later forms too.
        std::vector<std::size_t> places;
        for (std::size_t i = 0; i < form.controls().size(); ++i) {
            if (clickReaction(form.controls()[i]->name()))
                places.push_back(i);
        }
        return places;
    }();
    std::vector<QString> names;
    for (const std::size_t i : reacting) {
        const Control& control = *form.controls()[i];
        if (isClickable(form, control))
            names.push_back(control.name());
    }
    return names;
}

// Clickability is checked anew here, since an earlier click may have changed it after the names
// were listed; a refused click runs no reaction.
bool click(MarvekCar& form, const QString& name) {
    const Control* control = form.control(name);
    const Reaction reaction = clickReaction(name);
    if (!control || !reaction || !isClickable(form, *control))
        return false;
    reaction(form);
    return true;
}

bool typeName(MarvekCar& form, const QString& name) {
    if (form.Namtext.isLocked())
        return false;
    form.Namtext.setText(name);
    return true;
}

bool setUpCampaign(MarvekCar& form, const CampaignSetup& setup) {
    if (!typeName(form, setup.name))
        return false;
    // Two clicks reach three captions, the present one included; whether the second click brought
    // the right one is told only by the final comparison.
    for (int i = 0; i < 2 && form.gam.caption() != setup.game; ++i) {
        if (!click(form, QStringLiteral("ComGAM")))
            return false;
    }
    for (int i = 0; i < 2 && form.Camp.caption() != setup.type; ++i) {
        if (!click(form, QStringLiteral("ComCAMP")))
            return false;
    }
    // The difficulty is a number of clicks from the present setting, not a value compared with the
    // form.
    for (int i = 0; i < setup.difficulty; ++i) {
        if (!click(form, QStringLiteral("ComDIF")))
            return false;
    }
    return form.gam.caption() == setup.game && form.Camp.caption() == setup.type;
}

// A false return partway leaves the effects of the clicks already made.
bool recordBattle(MarvekCar& form, int outcomeClicks) {
    if (!click(form, QStringLiteral("ComLBT")))
        return false;
    for (int i = 0; i < outcomeClicks; ++i) {
        if (!click(form, QStringLiteral("ComOUT")))
            return false;
    }
    return click(form, QStringLiteral("ComSBAT"));
}

bool endCampaign(MarvekCar& form, testing::ScriptedDialogs& dialogs, bool dismissed,
                 int finalBattleClicks) {
    dialogs.setRule([dismissed](const QString& prompt) {
        return prompt == u"HAVE YOU BEEN DISMISSED?" ? dismissed : true;
    });
    const bool ended = click(form, QStringLiteral("ComECAMP"));
    // Put back before the result is looked at, so that a refused click does not leave this
    // campaign's answers in force.
    dialogs.setRule(testing::answerYes);
    if (!ended)
        return false;
    // Without this panel, finalBattleClicks goes unused and the campaign counts as ended.
    if (form.MarvekFr.isVisible()) {
        for (int i = 0; i < finalBattleClicks; ++i) {
            if (!click(form, QStringLiteral("ComBB")))
                return false;
        }
        return click(form, QStringLiteral("ComOK"));
    }
    return true;
}

}  // namespace marvek::robustness
