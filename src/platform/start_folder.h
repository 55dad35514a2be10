// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace marvek::native {

// The folder the program was started in, which holds its files.
struct StartFolder {
    QString path;
    // Set when the system's name of the folder is not valid text (bytes that are not UTF-8,
    // or half of a UTF-16 pair): `path` then names another folder, or none, and the files
    // cannot be reached by it. The name as it is, with what is not text shown escaped.
    QString unnamableAs;
};

// One implementation per system (start_folder_posix.cpp, start_folder_windows.cpp).
StartFolder startFolder();

// `bytes` as text, each byte that is not part of a valid UTF-8 sequence written as "\xNN".
QString escapedUtf8(const QByteArray& bytes);

}  // namespace marvek::native
