// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Checks of what the program must never leave behind, shared by the robustness tests and the
// fuzz targets. Each returns an empty text when all is well, else what is wrong, so that a
// test can report it and a fuzz target can stop on it.
namespace marvek {
class MarvekCar;
class TextArray;
struct FormSnapshot;
}  // namespace marvek

namespace marvek::robustness {

inline constexpr int campaignLineCount = 100;
inline constexpr int hallOfFameLineCount = 80;

// The bytes are exactly `lineCount` lines, each ended by CR LF, with no other CR or LF.
QString wholeFileProblem(const QByteArray& bytes, int lineCount);
// The lines of a whole file, without their endings.
QList<QByteArray> wholeFileLines(const QByteArray& bytes);

// The text as a data file keeps it: a line break inside a text cannot stay in a
// line-per-field file and is written as a blank.
QString breaksAsBlanks(QString text);

// Every slot read back holds the text held in memory, as a data file keeps it.
QString sameTextsProblem(const TextArray& held, const TextArray& readBack);

// sav.dat and hof.dat in `directory`, where they exist, are whole files.
QString dataFilesProblem(const QString& directory);

// The counters (Bat, BVic, Vic, TVic, Loss, ret, Med1, Med2) hold number text, "-" or "";
// FSco and CSco hold "" or the number text of a finite number.
QString fieldsProblem(const MarvekCar& form);

// Each game's five hall-of-fame rows stand in falling order of score, as entries keep them.
QString hallOfFameOrderProblem(const MarvekCar& form);

// The first difference between two snapshots of `form`'s window, by control or slot name.
// Without `fieldSlots` the campaign slots that mirror a field (1-18, 20-30) are not compared:
// they hold what sav.dat holds, while the fields hold the campaign.
QString snapshotDifference(const MarvekCar& form, const FormSnapshot& a, const FormSnapshot& b,
                           bool fieldSlots = true);

// The whole file as bytes; a null array when it does not exist or cannot be read.
QByteArray fileBytes(const QString& path);

}  // namespace marvek::robustness
