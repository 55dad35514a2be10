// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "form/line_file.h"

// Loading and saving a text array as one of the program's data files in the form's data
// directory. Problems are told to the player in a warning box; the program goes on with what
// it holds in memory. Every write keeps the file's earlier whole content as its backup,
// "<name>.bak" (line_file.h).
//
// Every read and write is noted in the form's knownFiles. Before each write (a save, or an
// undo or redo putting content back) the file on disk is compared with what the program last
// read or wrote there; a file changed or replaced from outside since, or one that could not be
// read, is overwritten only when the player says Yes. A No leaves the file and memory as a
// failed write does, and counts as one.
namespace marvek {

class MarvekCar;
class TextArray;

// Fills `slots` from the file. A missing file reads as the blank file, missing lines as the
// blank file's lines, extra lines are ignored. A file that exists but cannot be read (no
// regular file, too large, refused) is warned about and read as blank.
void loadDataFile(MarvekCar& form, TextArray& slots, const QString& fileName,
                  QString (*blank)(int k));

// Writes the whole file atomically. On failure the old file stays whole, the player is
// warned which file could not be saved and why (whether an old file was kept, and the folder
// when it is the folder that cannot be written), and false is returned. A file on disk that
// cannot have been read (no regular file, too large) is written over only after the player
// said Yes, and is then kept aside as "<name>.damaged"; on No nothing is written: false.
bool saveDataFile(MarvekCar& form, const TextArray& slots, const QString& fileName);

// The file's content exactly as it is now.
FileContent readDataFileContent(const MarvekCar& form, const QString& fileName);

// Puts back content read earlier with readDataFileContent, byte for byte (a file that was
// missing is removed). A data file is whole at `lineCount` lines. On failure the file stays
// as it is, the player is warned as for a failed save, and false is returned.
bool restoreDataFileContent(MarvekCar& form, const QString& fileName, const FileContent& content,
                            int lineCount);

// What a file's lines hold, in a few words for the player ("PLAYER ANNA, 3 BATTLES, ...").
using DataFileSummary = QString (*)(const QList<QByteArray>& lines);

// For start-up, before the file is read: when the file is missing, cannot be read or has
// fewer than `lineCount` lines while its backup is whole, asks the player whether to load the
// backup, saying what each holds (by `summary`, if given) and when each was changed. When the
// file and its backup are both damaged, says so and asks which to load. On Yes the damaged
// file is kept aside as "<name>.damaged" (or with the date and time, when that name is taken)
// and the backup is written as the file, so that every later read finds it and the next start
// asks no more; true then. On No, or with no backup to load, nothing changes.
bool offerBackupIfDamaged(MarvekCar& form, const QString& fileName, int lineCount,
                          DataFileSummary summary = nullptr);

// Removes what interrupted saves left in `directory`: QSaveFile's temporary files of the data
// files and their backups, and a backup's new name, all older than `before`. Nothing else is
// touched. To be called holding the folder's lock. Returns how many were removed.
int removeLeftovers(const QString& directory, const QDateTime& before);

}  // namespace marvek
