#pragma once

#include <QString>

// Which reaction a click on a control runs, by the control's design name. The view wires every
// button and clickable label through this one table.
namespace marvek {

class MarvekCar;

using Reaction = void (*)(MarvekCar& form);

// The click reaction of the named control, nullptr for a control that ignores clicks.
// "ComEXIT" is not here: ending the program belongs to the application.
Reaction clickReaction(const QString& controlName);

}  // namespace marvek
