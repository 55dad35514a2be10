// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <initializer_list>
#include <utility>

namespace marvek::testing {

// The bytes of a data file of these lines, each ended by CR LF.
inline QByteArray joined(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The lines of a sav.dat, the one way a test makes one: the blank campaign's lines with the
// given slots set (slot number, text).
inline QList<QByteArray> campaignLines(std::initializer_list<std::pair<int, QByteArray>> slots) {
    QList<QByteArray> lines;
    for (int k = 1; k <= 100; ++k)
        lines.push_back(k <= 30 ? QByteArray() : QByteArray("0"));
    for (const auto& [slot, text] : slots)
        lines[slot - 1] = text;
    return lines;
}

}  // namespace marvek::testing
