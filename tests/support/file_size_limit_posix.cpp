// SPDX-License-Identifier: GPL-3.0-or-later
// The limit on POSIX systems: RLIMIT_FSIZE, with SIGXFSZ ignored so that a write past it
// fails instead of ending the process.
#include <sys/resource.h>

#include <csignal>

#include "support/file_size_limit.h"

namespace marvek::testing {

FileSizeLimit::FileSizeLimit(std::int64_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    old_ = static_cast<std::int64_t>(limit.rlim_cur);
    std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        problem_ = QStringLiteral("setrlimit(RLIMIT_FSIZE) failed");
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(old_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}

}  // namespace marvek::testing
