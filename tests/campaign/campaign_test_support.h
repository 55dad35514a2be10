// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <ostream>

#include "form/colour.h"

// Readable failure messages for the texts and colours the campaign tests compare.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace marvek {
inline void PrintTo(const Colour& colour, std::ostream* out) {
    *out << '(' << colour.red() << ',' << colour.green() << ',' << colour.blue() << ')';
}
}  // namespace marvek
