// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "platform/native_files.h"

namespace marvek::native {

// Reads from an open regular file that had `size` bytes when it was looked at, through
// `readSome` (given a buffer and its length: the bytes read, 0 at the end, or below 0 with
// `error` set). At most `bound` + 1 bytes are read, so that a file that grew since is seen to
// be too large and fills no memory.
BoundedRead readCounted(qint64 size, qint64 bound,
                        const std::function<qint64(char*, qint64, QString* error)>& readSome);

}  // namespace marvek::native
