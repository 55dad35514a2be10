// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_application.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>

namespace marvek::testing {

// Sets up the surroundings of a test program before any window exists: Qt reads QT_QPA_PLATFORM
// while constructing the QApplication, so the variable has to be set first.
int runTestApplication(int& argc, char* argv[], const std::function<int()>& run) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("marvek-general-tests"));
    return run();
}

void keepSettingsIn(const QString& folder) {
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Only QSettings objects created after this call use the folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

}  // namespace marvek::testing
