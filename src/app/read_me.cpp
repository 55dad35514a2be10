// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/read_me.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "app/build_tree.h"
#include "form/dialogs.h"
#include "platform/installed_places.h"

namespace marvek {

namespace {

// Cleaning comes before the comparison, so "/a/b/" and "/a/./b" count as the same entry. The first
// occurrence keeps its place, which matters because the callers' lists are searched in order. Only
// the text is compared: two links to one folder stay two entries.
void addOnce(QStringList& directories, const QString& directory) {
    const QString clean = QDir::cleanPath(directory);
    if (!clean.isEmpty() && !directories.contains(clean))
        directories.append(clean);
}

}  // namespace

// The order is the priority: findReadMe stops at the first hit, so a document in the data
// directory wins over one beside the program or in an installed folder.
QStringList readMeDirectories(const QString& dataDirectory) {
    QStringList directories;
    addOnce(directories, dataDirectory);
    addOnce(directories, QCoreApplication::applicationDirPath());
    for (const QString& installed : native::installedDataFolders())
        addOnce(directories, installed);
    return directories;
}

// Lists candidates by preference without looking whether they exist; openReadMe tests them.
// Cleaning in addOnce also folds the relative step, so a program in /opt/m/bin yields a path under
// /opt/m/share.
QStringList guideFiles() {
    QStringList files;
    for (const QString& installed : native::installedDataFolders())
        addOnce(files, QDir(installed).filePath(guideFileName));
    // The Windows zip keeps the guide beside the program.
    addOnce(files, QDir(QCoreApplication::applicationDirPath()).filePath(guideFileName));
    // An install moved as a whole keeps the guide at the same place relative to the program.
    addOnce(files, QDir(QCoreApplication::applicationDirPath())
                       .filePath(QStringLiteral("../share/marvek-general/") + guideFileName));
#if defined(MARVEK_BUILD_TREE) && defined(MARVEK_SOURCE_DOCS)
    if (runsFromBuildTree(QStringLiteral(MARVEK_BUILD_TREE)))
        addOnce(files, QDir(QStringLiteral(MARVEK_SOURCE_DOCS)).absoluteFilePath(guideFileName));
#endif
    return files;
}

// Returns an empty string when no directory holds the document. A folder that happens to bear its
// name is passed over, because isFile is false for it.
QString findReadMe(const QStringList& directories) {
    for (const QString& directory : directories) {
        const QFileInfo document(QDir(directory).filePath(readMeFileName));
        if (document.isFile())
            return document.absoluteFilePath();
    }
    return {};
}

// The guides are a fallback: they are tried only when none of the directories has the read-me. At
// most one document is handed to `open`, and each way to fail ends in one message to the player.
void openReadMe(const QString& dataDirectory, Dialogs& dialogs, const DocumentOpener& open,
                const QStringList& guides) {
    const QStringList directories = readMeDirectories(dataDirectory);
    QString document = findReadMe(directories);
    if (document.isEmpty()) {
        const auto guide = std::find_if(guides.begin(), guides.end(), [](const QString& file) {
            return QFileInfo(file).isFile();
        });
        if (guide != guides.end())
            document = QFileInfo(*guide).absoluteFilePath();
    }
    if (document.isEmpty()) {
        // Only the read-me's directories are named to the player, not the guide paths that were
        // tried as well.
        QStringList places;
        for (const QString& directory : directories)
            places.append(QDir::toNativeSeparators(directory));
        dialogs.tell(QStringLiteral("THE READ-ME DOCUMENT %1 WAS NOT FOUND.\nLOOKED IN:\n%2")
                         .arg(readMeFileName, places.join(QLatin1Char('\n'))),
                     warningTitle);
        return;
    }
    // A false result is the only failure seen here, and no further candidate is tried after it.
    if (!open(QUrl::fromLocalFile(document))) {
        dialogs.tell(QStringLiteral("THE READ-ME DOCUMENT COULD NOT BE OPENED:\n%1\nNO APPLICATION "
                                    "IS SET UP TO OPEN IT.")
                         .arg(QDir::toNativeSeparators(document)),
                     warningTitle);
    }
}

}  // namespace marvek
