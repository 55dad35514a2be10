// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <functional>
#include <memory>

namespace marvek {

// Starts the toolkit for the window. Where it can open no window (no display to reach), the
// toolkit would abort with a page of its plugins' complaints: instead the program ends with
// one line on standard error and a non-zero exit, after `beforeEnding` (which gives the data
// folder's lock back). What the toolkit says while starting up successfully is passed on.
std::unique_ptr<QApplication> startToolkit(int& argc, char** argv,
                                           std::function<void()> beforeEnding);

}  // namespace marvek
