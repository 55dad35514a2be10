// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace marvek {

// The command line: --help, --help-all, --version and --export-history DIR, each alone and done
// without a window. True when the arguments ask for the window (none, or only the toolkit's
// options, which QApplication reads); otherwise the request is done, or refused with a one-line
// reason on standard error, and `exitCode` says how it went.
bool wantsWindow(int argc, char* argv[], int& exitCode);

}  // namespace marvek
