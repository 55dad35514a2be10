// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/name_bound.h"

namespace marvek {

namespace {

// Bytes of UTF-8 for the character starting at `i`, and how many units of UTF-16 it takes.
std::pair<qsizetype, qsizetype> encodedLength(const QString& text, qsizetype i) {
    const char16_t unit = text[i].unicode();
    if (unit < 0x80)
        return {1, 1};
    if (unit < 0x800)
        return {2, 1};
    const bool pair = QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                      QChar::isLowSurrogate(text[i + 1].unicode());
    // A lone surrogate is written as the three bytes of the replacement character.
    return pair ? std::pair<qsizetype, qsizetype>{4, 2} : std::pair<qsizetype, qsizetype>{3, 1};
}

}  // namespace

QString withinNameBound(const QString& name) {
    // Every unit takes at most three bytes: a name this short always fits.
    if (name.size() <= nameByteBound / 3)
        return name;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < name.size();) {
        const auto [length, units] = encodedLength(name, i);
        if (bytes + length > nameByteBound)
            return name.left(i);
        bytes += length;
        i += units;
    }
    return name;
}

}  // namespace marvek
