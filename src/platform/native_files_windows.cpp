// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <QtGlobal>

#include "platform/bounded_read.h"
#include "platform/native_files.h"
#include "platform/win32_path.h"

namespace marvek::native {

namespace {

// The code of the last failure here: the calls that clean up after it would overwrite the
// system's own.
thread_local DWORD lastFailure = ERROR_SUCCESS;

DWORD noteFailure() {
    lastFailure = GetLastError();
    return lastFailure;
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid())
            CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opened to look at, not to read: a file another program holds without sharing can still be
// looked at, a folder can be opened at all, and links are followed.
HANDLE openToLookAt(const std::wstring& name) {
    return CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, shareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH || error == ERROR_BAD_NET_NAME;
}

// A device is named only by the "\\.\" form, and is never opened.
bool isDevicePath(const std::wstring& name) {
    return name.rfind(L"\\\\.\\", 0) == 0;
}

BoundedRead withResult(BoundedRead::Result result) {
    BoundedRead read;
    read.result = result;
    return read;
}

BoundedRead failed(DWORD error) {
    BoundedRead read = withResult(BoundedRead::Result::Failed);
    read.error = qt_error_string(static_cast<int>(error));
    return read;
}

// The type of the open file and, for a regular one, its size.
BoundedRead::Result typeOf(HANDLE handle, qint64 bound, qint64* size = nullptr) {
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return BoundedRead::Result::NotRegular;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info))
        return BoundedRead::Result::NotRegular;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return BoundedRead::Result::NotRegular;
    const qint64 bytes = (static_cast<qint64>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size)
        *size = bytes;
    return bytes > bound ? BoundedRead::Result::TooLarge : BoundedRead::Result::Read;
}

qint64 readSome(HANDLE handle, char* buffer, qint64 length, QString* error) {
    DWORD n = 0;
    if (ReadFile(handle, buffer, static_cast<DWORD>(length), &n, nullptr))
        return n;
    *error = qt_error_string(static_cast<int>(noteFailure()));
    return -1;
}

}  // namespace

BoundedRead::Result entryType(const QString& path, qint64 bound) {
    const std::wstring name = win32Path(path);
    if (isDevicePath(name))
        return BoundedRead::Result::NotRegular;
    const Handle looked(openToLookAt(name));
    if (!looked.valid())
        return BoundedRead::Result::Missing;
    return typeOf(looked.get(), bound);
}

BoundedRead readRegularFile(const QString& path, qint64 bound) {
    const std::wstring name = win32Path(path);
    if (isDevicePath(name))
        return withResult(BoundedRead::Result::NotRegular);
    {
        const Handle looked(openToLookAt(name));
        if (!looked.valid()) {
            const DWORD error = noteFailure();
            return isMissing(error) ? BoundedRead{} : failed(error);
        }
        if (const BoundedRead::Result type = typeOf(looked.get(), bound);
            type != BoundedRead::Result::Read)
            return withResult(type);
    }
    // Shared for every use, so that reading never keeps another program (or this one's own
    // save) from the file.
    const Handle file(CreateFileW(name.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid())
        return failed(noteFailure());
    qint64 size = 0;
    // Replaced in between by something else: read nothing of it.
    if (typeOf(file.get(), bound, &size) == BoundedRead::Result::NotRegular)
        return withResult(BoundedRead::Result::NotRegular);
    return readCounted(size, bound, [&file](char* buffer, qint64 length, QString* error) {
        return readSome(file.get(), buffer, length, error);
    });
}

bool linkIfSingleNamed(const QString& path, const QString& link) {
    const std::wstring from = win32Path(path);
    const std::wstring to = win32Path(link);
    {
        const Handle looked(openToLookAt(from));
        BY_HANDLE_FILE_INFORMATION info{};
        if (!looked.valid() || !GetFileInformationByHandle(looked.get(), &info) ||
            info.nNumberOfLinks != 1) {
            noteFailure();
            return false;
        }
    }
    DeleteFileW(to.c_str());  // left by a save that was cut short
    if (CreateHardLinkW(to.c_str(), from.c_str(), nullptr))
        return true;
    noteFailure();
    return false;
}

bool renameReplacing(const QString& from, const QString& to) {
    const std::wstring source = win32Path(from);
    // A folder is moved only where nothing is: Windows refuses to move one "replacing".
    const DWORD attributes = GetFileAttributesW(source.c_str());
    const bool folder =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    const DWORD replacing = folder ? 0 : MOVEFILE_REPLACE_EXISTING;
    if (MoveFileExW(source.c_str(), win32Path(to).c_str(), replacing | MOVEFILE_WRITE_THROUGH))
        return true;
    noteFailure();
    return false;
}

bool replaceMayWorkSoon(const QString& path) {
    const DWORD attributes = GetFileAttributesW(win32Path(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
}

QString stillHeldReason(const QString& systemReason) {
    QString words = systemReason.trimmed();
    if (words.endsWith(QLatin1Char('.')))
        words.chop(1);
    // A file that could be replaced but was not for half a second is held by another program:
    // what holds a file that long is most often one that reads every new file.
    return QStringLiteral(
               "%1; another program, such as a virus scanner or a sync tool, may have "
               "the file open")
        .arg(words);
}

void syncDirectory(const QString& directory) {
    // The file system keeps its names in its own journal, and a folder cannot be flushed as
    // a file is: the new names are as durable as Windows makes them.
    Q_UNUSED(directory);
}

QString lastError() {
    return qt_error_string(static_cast<int>(lastFailure));
}

}  // namespace marvek::native
