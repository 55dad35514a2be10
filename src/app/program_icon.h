// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <future>
#include <vector>

namespace marvek {

// The program's icon, carried inside it, for its windows and message boxes. Before its first
// image the toolkit reads the description of every image plugin it has, and left to find the
// format by itself it loads each plugin too: together more than all the program's own work of
// a start. So the icon is read as PNG, on a thread of its own while the window is built.
class ProgramIcon {
public:
    // Starts reading the icon of the menu entry `desktopEntry`; the toolkit must have started,
    // and must outlive the read (the destructor waits for a read still going).
    explicit ProgramIcon(const QString& desktopEntry);

    // Waits for the read, the first time, and makes the icon every window's: called before
    // the first window or message box is shown.
    void setForWindows();

private:
    std::future<std::vector<QImage>> reading_;
};

}  // namespace marvek
