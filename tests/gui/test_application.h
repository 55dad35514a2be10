// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace marvek::testing {

// Runs `run` within the QApplication of a program of the history window's tests: on the
// offscreen platform unless another is asked for, with QStandardPaths in its test mode and a
// name of the tests' own, so that what the window remembers never reaches the user's settings.
int runTestApplication(int& argc, char* argv[], const std::function<int()>& run);

}  // namespace marvek::testing
