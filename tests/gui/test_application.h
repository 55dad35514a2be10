// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace marvek::testing {

// Runs `run` within the QApplication of a program of the history window's tests: on the
// offscreen platform unless another is asked for, with QStandardPaths in its test mode and a
// name of the tests' own, so that what the window remembers never reaches the user's settings.
int runTestApplication(int& argc, char* argv[], const std::function<int()>& run);

// The program's settings in files in `folder`, also where the system's own place for them is
// the registry (Windows), which would keep them from one run of the tests to the next.
void keepSettingsIn(const QString& folder);

}  // namespace marvek::testing
