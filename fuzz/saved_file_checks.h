#pragma once

#include <QByteArray>

// Checks made after the program has saved what it read from fuzzed bytes; each stops the run
// on the first violation.
namespace marvek {
class MarvekCar;
}

namespace marvek::fuzz {

// The lines a file of these bytes gives, as the program reads them (LF ends a line, a CR
// before it is dropped), at most `maxLines`.
QList<QByteArray> readLines(const QByteArray& bytes, int maxLines);

// sav.dat, just saved from `form`, is 100 CR LF lines that read back to the slots held, and
// the lines the program carries without showing (19, 31 to 100) are the input's bytes.
void requireCampaignSaved(MarvekCar& form, const QByteArray& input);
// hof.dat, just written from `form`, is 80 CR LF lines that read back to the table held, each
// line the input's bytes.
void requireHallOfFameSaved(MarvekCar& form, const QByteArray& input);

}  // namespace marvek::fuzz
