// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Every reaction of every subsystem, installed from here: the click reaction of each control
// by its design name (the view and the undo click by name) with whether it writes files, and the
// change reactions and the hall-of-fame display the form is built with.
namespace marvek {

class MarvekCar;
struct FormReactions;

using Reaction = void (*)(MarvekCar& form);

// The click reaction of the named control, nullptr for a control that ignores clicks.
// "ComEXIT" is not here: ending the program belongs to the application.
Reaction clickReaction(const QString& controlName);
// Whether a click on the named control may write sav.dat or hof.dat, which makes it one of the
// actions undo records.
bool clickWritesFiles(const QString& controlName);

// The change reactions of Med1, Med2, war, Eng, Rus and Us, and hof_show for the game button.
const FormReactions& formReactions();

}  // namespace marvek
