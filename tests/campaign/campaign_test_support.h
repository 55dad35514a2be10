// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <ostream>

#include "form/colour.h"
#include "support/qt_printers.h"

// Readable failure messages for the colours the campaign tests compare.
namespace marvek {
inline void PrintTo(const Colour& colour, std::ostream* out) {
    *out << '(' << colour.red() << ',' << colour.green() << ',' << colour.blue() << ')';
}
}  // namespace marvek
