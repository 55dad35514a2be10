// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <filesystem>

#include "support/modified_time.h"

namespace marvek::testing {

// Works in whole seconds since the Unix epoch, so milliseconds are dropped, and converts to the
// file clock, whose epoch may differ; failures come back as text, not exceptions.
QString setModified(const QString& path, const QDateTime& when) {
    const std::chrono::system_clock::time_point time{std::chrono::seconds(when.toSecsSinceEpoch())};
    std::error_code error;
    std::filesystem::last_write_time(std::filesystem::path(path.toStdString()),
                                     std::chrono::file_clock::from_sys(time), error);
    return error ? QString::fromStdString(error.message()) : QString();
}

}  // namespace marvek::testing
