// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has no limit on the size of the files a process writes.
#include "support/file_size_limit.h"

namespace marvek::testing {

FileSizeLimit::FileSizeLimit(std::int64_t) {
    problem_ = QStringLiteral("Windows cannot limit the size of the files a process writes");
}

FileSizeLimit::~FileSizeLimit() = default;

}  // namespace marvek::testing
