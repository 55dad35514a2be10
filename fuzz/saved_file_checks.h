// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Checks made after the program has saved what it read from fuzzed bytes; each stops the run
// on the first violation.
namespace marvek {
class MarvekCar;
class TextArray;
}  // namespace marvek

namespace marvek::fuzz {

// The first `maxLines` lines of a file of these bytes: what stands between one LF and the
// next, without a CR right before the LF (a last line may lack its LF). The lines point into
// `bytes`, which must outlive them.
QList<QByteArray> readLines(const QByteArray& bytes, int maxLines);

// sav.dat, just saved from `form`, is 100 CR LF lines that read back to the slots held, and
// the lines the program carries without showing (19, 31 to 100) are the input's bytes.
void requireCampaignSaved(MarvekCar& form, const QByteArray& input);
// hof.dat, just written from `form`, is 80 CR LF lines that read back to the table held, each
// line the input's bytes.
void requireHallOfFameSaved(MarvekCar& form, const QByteArray& input);

// The same checks in memory, for a form that read the input's bytes as its file: what saving
// would write from `form` is checked, read back on `reader` and written from there again.
void requireCampaignWritten(const MarvekCar& form, MarvekCar& reader, const QByteArray& input);
void requireHallOfFameWritten(const MarvekCar& form, MarvekCar& reader, const QByteArray& input);

// The bytes as loadDataFile reads them from a file into `slots`.
void readInto(TextArray& slots, const QByteArray& bytes, QString (*blank)(int k));

}  // namespace marvek::fuzz
