#pragma once

class QString;

// Small operations on the campaign fields that battle recording shares.
namespace marvek {

class MarvekCar;
class Label;

// The label a table row names; a name that is no label of the layout stops the program.
Label& labelNamed(MarvekCar& form, const char* name);

// The field becomes the number text of its lenient number plus one.
void raiseCounter(Label& counter);

bool captionIs(const Label& label, const char* text);

}  // namespace marvek
