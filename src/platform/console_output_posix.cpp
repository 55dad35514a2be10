// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "platform/console_output.h"

namespace marvek::native {

// Puts the converted text on the C stream without adding a line end or flushing.
void writeOutput(OutputStream stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream == OutputStream::Standard ? stdout : stderr);
}

}  // namespace marvek::native
