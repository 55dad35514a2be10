// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <span>

namespace marvek {

// The toolkit's own options that the program accepts and hands on to it, as any Qt program
// does: which platform and display to open the window on, and its style. Options of the
// toolkit that would change what the main window shows (its title, geometry, direction or
// style sheet) are not offered.
struct ToolkitOption {
    const char* name;   // without the leading dash; "-name" and "--name" both work
    const char* value;  // what its value is, nullptr when it takes none
    const char* about;
};

std::span<const ToolkitOption> toolkitOptions();

}  // namespace marvek
