#pragma once

#include <QString>

// Loading and saving a text array as one of the program's data files in the form's data
// directory. Problems are told to the player in a warning box; the program goes on with what
// it holds in memory.
namespace marvek {

class MarvekCar;
class TextArray;

// Fills `slots` from the file. A missing file reads as the blank file, missing lines as the
// blank file's lines, extra lines are ignored. A file that exists but cannot be read is
// warned about and read as blank.
void loadDataFile(MarvekCar& form, TextArray& slots, const QString& fileName,
                  QString (*blank)(int k));

// Writes the whole file atomically. On failure the old file stays whole, the player is
// warned which file could not be saved and why, and false is returned.
bool saveDataFile(MarvekCar& form, const TextArray& slots, const QString& fileName);

}  // namespace marvek
