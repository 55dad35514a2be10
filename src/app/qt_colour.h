// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include "form/colour.h"

namespace marvek {

// A colour of the form as the toolkit takes it.
inline QColor toQColor(Colour colour) {
    return QColor(colour.red(), colour.green(), colour.blue());
}

}  // namespace marvek
