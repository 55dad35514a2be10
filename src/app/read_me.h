// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// The read-me document behind the read-me panel's icon, MarvekHOF.doc. It is no part of the
// program: it is looked for where a player or a package would put it.
namespace marvek {

class Dialogs;

inline const QString readMeFileName = QStringLiteral("MarvekHOF.doc");
inline const QString guideFileName = QStringLiteral("guide.html");

// Where the document is looked for, in this order: the data directory (where the program was
// started), beside the executable, the installed data directories.
QStringList readMeDirectories(const QString& dataDirectory);

// The first existing document in those directories; "" when there is none.
QString findReadMe(const QStringList& directories);

// Where the player's guide that comes with the program may lie, in this order: the installed
// data directories, and the source tree's docs/ for a program run from its build tree.
QStringList guideFiles();

// Hands a document to the desktop; false when nothing could open it.
using DocumentOpener = std::function<bool(const QUrl&)>;

// Opens the document with the desktop's application for it, or the first existing guide of
// `guides` when there is no document; when neither exists, or it cannot be opened, the player
// is warned, with the places looked in.
void openReadMe(const QString& dataDirectory, Dialogs& dialogs, const DocumentOpener& open,
                const QStringList& guides = guideFiles());

}  // namespace marvek
