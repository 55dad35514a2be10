// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QSettings>

#include "app/history/campaign_filter.h"

// What the history window keeps from one opening and one run to the next, in the program's
// settings of its own user.
namespace marvek::history_view {

// ~/.config/marvek-general/marvek-general.conf on freedesktop systems, the registry on
// Windows; the program's name stands for the organisation too. In the default format, which is
// the system's own unless a test has put its settings into files of its own.
struct ProgramSettings : QSettings {
    ProgramSettings()
        : QSettings(QSettings::defaultFormat(), QSettings::UserScope,
                    QCoreApplication::applicationName(), QCoreApplication::applicationName()) {}
};

// Whether the history is backed up automatically (history/automatic_backups.h): on until the
// player turns it off in the window. Read by the program too, which links none of the window.
inline const QString automaticBackupsKey = QStringLiteral("history/automaticBackups");
inline bool keptAutomaticBackups() {
    return ProgramSettings().value(automaticBackupsKey, true).toBool();
}
inline void keepAutomaticBackups(bool on) {
    ProgramSettings().setValue(automaticBackupsKey, on);
}

// The filter of the campaign table as it was last left; the default filter the first time.
CampaignFilter keptCampaignFilter();
void keepCampaignFilter(const CampaignFilter& filter);

}  // namespace marvek::history_view
