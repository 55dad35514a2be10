// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <QDir>

#include "platform/folder_lock.h"
#include "platform/win32_path.h"

namespace marvek::native {

struct FolderLock::Held {
    HANDLE file = INVALID_HANDLE_VALUE;
};

FolderLock::FolderLock(const QString& folder, const QString& fileName)
    : folder_(folder), path_(QDir(folder).filePath(fileName)) {}

FolderLock::~FolderLock() {
    if (!held_)
        return;
    CloseHandle(held_->file);
    // Fails, harmlessly, when another program has opened it in between: it holds it now.
    DeleteFileW(win32Path(path_).c_str());
}

namespace {

// Opened for writing and shared for reading only: while this program has it open, every
// other open for writing fails, and Windows closes it when the program ends, however it ends.
// The link itself, where the lock file is one: its target is never made nor written.
HANDLE openShared(const std::wstring& name) {
    return CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// Clears what keeps the lock file from being opened and is no lock: an empty folder in its
// place, or the read-only attribute. A folder with something in it is not this program's to
// remove.
bool clearInPlace(const std::wstring& name) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return RemoveDirectoryW(name.c_str()) != 0;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return SetFileAttributesW(name.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) != 0;
    return false;
}

}  // namespace

FolderLock::Outcome FolderLock::take() {
    if (held_)
        return Outcome::Taken;
    const std::wstring name = win32Path(path_);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const HANDLE file = openShared(name);
        if (file != INVALID_HANDLE_VALUE) {
            // Now is when the lock was taken, for what the lock file's time tells.
            FILETIME now{};
            GetSystemTimeAsFileTime(&now);
            SetFileTime(file, nullptr, nullptr, &now);
            held_ = std::make_unique<Held>();
            held_->file = file;
            return Outcome::Taken;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            return Outcome::HeldByAnother;
        if (error != ERROR_ACCESS_DENIED || !clearInPlace(name))
            break;
    }
    return Outcome::Unavailable;
}

}  // namespace marvek::native
