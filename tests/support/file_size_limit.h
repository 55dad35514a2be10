// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace marvek::testing {

// Holds the size of any file this process writes below `bytes` while it lives, where the
// system can: problem() says why not, for the test to skip with.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::int64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    QString problem() const { return problem_; }

private:
    QString problem_;
    std::int64_t old_ = 0;
};

}  // namespace marvek::testing
