// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "form/line_file.h"

// How much of a name the name box takes. A name goes into sav.dat once and into hof.dat once
// for each of its ten rows, and a data file longer than dataFileBound is not read at the next
// start; a sixteenth of that, counted in the bytes of UTF-8 that the files write, leaves both
// files readable with every other line at its longest.
namespace marvek {

inline constexpr qsizetype nameByteBound = dataFileBound / 16;

// The longest start of `name` whose UTF-8 fits in nameByteBound bytes; it ends on a whole
// character (a pair of surrogates is never split). `name` itself when it fits.
QString withinNameBound(const QString& name);

}  // namespace marvek
