// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The few file operations the toolkit does not offer as the data files need them, each done
// with the system's own calls: one implementation per system, chosen by the build
// (native_files_posix.cpp, native_files_windows.cpp). Paths are the toolkit's, absolute or
// relative to the current directory, with '/' separators.
namespace marvek::native {

// What a bounded read of a regular file found.
struct BoundedRead {
    enum class Result {
        Missing,     // no such file (or a folder on the way is missing)
        Read,        // `bytes` hold the whole file
        NotRegular,  // a pipe, device, directory or socket: nothing of it was read
        TooLarge,    // more than the bound: nothing of it is kept
        Failed,      // the system refused: `error` says why
    };
    Result result = Result::Missing;
    QByteArray bytes;
    QString error;
};

// Reads the whole file at `path` when it is a regular file (or a link to one) of at most
// `bound` bytes. Neither a pipe nor a device can keep the program waiting or have a side
// effect: the type is told before anything is read, and the file is opened without waiting.
// What is read is counted, so that a file that grows while it is read stops at the bound.
BoundedRead readRegularFile(const QString& path, qint64 bound);

// The type and size of what `path` names, following links, without opening it: Missing,
// NotRegular, TooLarge, or Read for a regular file of at most `bound` bytes (nothing read).
BoundedRead::Result entryType(const QString& path, qint64 bound);

// Gives the regular file at `path` the second name `link` (replacing a `link` left before),
// but only when `path` has no other name yet: a second name sharing the others would change
// with every write through them. False when it has, or the file system has no hard links.
bool linkIfSingleNamed(const QString& path, const QString& link);

// Renames `from` (a file, a link, a folder) to `to`, replacing a file at `to`. False (and
// lastError() says why) when the system refused.
bool renameReplacing(const QString& from, const QString& to);

// Whether a replace of the file at `path` that has just failed may succeed when tried again in
// a moment: Windows refuses to replace a file while another program has it open, a reader or a
// virus scanner, which holds it only briefly; POSIX replaces open files, so never there. Never
// for a file marked read-only, a folder, or nothing at all.
bool replaceMayWorkSoon(const QString& path);

// The reason a replace gives that still failed when replaceMayWorkSoon had the save wait for
// it: the system's words ("Access denied."), and on Windows that another program may hold the
// file. Never called on POSIX, where nothing waits; the words stay as they are there.
QString stillHeldReason(const QString& systemReason);

// Makes the renames and removals in the folder `directory` durable where the system needs
// telling; a file's own content is made durable when it is written (QSaveFile::commit).
void syncDirectory(const QString& directory);

// Why the last of the calls above failed, in the system's words.
QString lastError();

}  // namespace marvek::native
