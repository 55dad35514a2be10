// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a screen reader is told about a control beyond the caption it shows. A value field is
// described by the heading beside it ("BATTLES" for the battle counter), so that "3" is never
// read out bare; a button by what it does; a hall-of-fame cell by its row and column. The
// words come from the headings' captions in the window wherever a heading exists.
//
// Toolkit-free: the view asks, nothing here knows a widget.
namespace marvek {

class Control;
class MarvekCar;

// The accessible name where the control shows no caption of its own (the name box, the
// panels); empty where the caption it shows is its name.
QString accessibleName(const MarvekCar& form, const Control& control);

// The accessible description: a value field's heading (with "none" where a counter's "-"
// stands for zero), what a button does, or empty.
QString accessibleDescription(const MarvekCar& form, const Control& control);

// The heading control that labels a value field or the name box one to one ("label(2)" for
// "Bat", "label(0)" for "Namtext"); empty where there is none.
QString headingName(const QString& controlName);

}  // namespace marvek
