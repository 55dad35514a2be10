// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace marvek {

// What --help, --help-all and --version print, each line at most 80 columns wide.
QString helpText(const QString& program, bool withToolkitOptions);
QString versionText(const QString& program, const QString& version);

}  // namespace marvek
