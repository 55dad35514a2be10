// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/start_folder.h"

namespace marvek::native {

namespace {

// The length of the valid UTF-8 sequence at `at`, or 0: the shortest form only, no
// surrogates, nothing past U+10FFFF.
qsizetype sequenceLength(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    struct Lead {
        unsigned char from, to;   // the lead bytes of this row
        qsizetype length;         // the bytes of the sequence
        unsigned char low, high;  // the range of the second byte
    };
    static constexpr Lead leads[] = {
        {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
        {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
        {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
    };
    for (const Lead& row : leads) {
        if (lead < row.from || lead > row.to)
            continue;
        if (at + row.length > bytes.size() || byte(at + 1) < row.low || byte(at + 1) > row.high)
            return 0;
        for (qsizetype i = 2; i < row.length; ++i) {
            if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
                return 0;
        }
        return row.length;
    }
    return 0;
}

}  // namespace

QString escapedUtf8(const QByteArray& bytes) {
    QString text;
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (const qsizetype length = sequenceLength(bytes, at); length > 0) {
            text += QString::fromUtf8(bytes.constData() + at, length);
            at += length;
            continue;
        }
        text += QStringLiteral("\\x%1").arg(static_cast<unsigned char>(bytes[at]), 2, 16,
                                            QLatin1Char('0'));
        ++at;
    }
    return text;
}

}  // namespace marvek::native
