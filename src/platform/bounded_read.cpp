// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bounded_read.h"

namespace marvek::native {

// Collects what readSome delivers until it reports the end or fails, or bound + 1 bytes are in;
// that one byte past the bound marks the file as too large.
BoundedRead readCounted(qint64 size, qint64 bound,
                        const std::function<qint64(char*, qint64, QString* error)>& readSome) {
    BoundedRead read;
    // The spare byte leaves room for the read that returns 0, so an unchanged file needs no
    // resize.
    QByteArray bytes(static_cast<qsizetype>(qMin(size, bound)) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (true) {
        if (got == bytes.size()) {
            if (bytes.size() > bound)
                break;
            // With size 10 and bound 100, the buffer grows through 11, 22, 44, 88 and 101.
            bytes.resize(qMin<qsizetype>(bytes.size() * 2, bound + 1));
        }
        const qint64 n = readSome(bytes.data() + got, bytes.size() - got, &read.error);
        if (n < 0) {
            read.result = BoundedRead::Result::Failed;
            return read;
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got > bound) {
        read.result = BoundedRead::Result::TooLarge;
        return read;
    }
    bytes.truncate(got);
    read.result = BoundedRead::Result::Read;
    read.bytes = bytes;
    return read;
}

}  // namespace marvek::native
