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

// Where the document is looked for, in this order: the data directory (where the program was
// started), beside the executable, the installed data directories.
QStringList readMeDirectories(const QString& dataDirectory);

// The first existing document in those directories; "" when there is none.
QString findReadMe(const QStringList& directories);

// Hands a document to the desktop; false when nothing could open it.
using DocumentOpener = std::function<bool(const QUrl&)>;

// Opens the document with the desktop's application for it; when it is missing or cannot be
// opened the player is warned, with the places looked in.
void openReadMe(const QString& dataDirectory, Dialogs& dialogs, const DocumentOpener& open);

}  // namespace marvek
