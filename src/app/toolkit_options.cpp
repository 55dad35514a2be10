// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/toolkit_options.h"

#include <array>

namespace marvek {

namespace {

// Keeps the accepted toolkit options in one constant table and hands out a view of it. The table
// lives as long as the program, so the span never dangles. A seventh row needs the array size
// raised too.
const std::array<ToolkitOption, 6> options{{
    {"platform", "NAME", "the platform plugin to open the window with (xcb, wayland, offscreen)"},
    {"platformpluginpath", "PATH", "where to look for platform plugins"},
    {"platformtheme", "NAME", "the platform theme (dialogs, icons) to use"},
    {"plugin", "NAME", "an input plugin to load, such as evdevtouch"},
    {"display", "DISPLAY", "the X display to open the window on (xcb only)"},
    {"style", "NAME", "the widget style to draw with (Fusion, Windows)"},
}};

}  // namespace

std::span<const ToolkitOption> toolkitOptions() {
    return options;
}

}  // namespace marvek
