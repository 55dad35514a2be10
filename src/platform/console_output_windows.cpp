// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/console_output.h"

namespace marvek::native {

void writeOutput(OutputStream stream, const QString& text) {
    const bool standard = stream == OutputStream::Standard;
    FILE* file = standard ? stdout : stderr;
    const HANDLE handle = GetStdHandle(standard ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    // A console takes UTF-16 as it is: the narrow calls would pass through its code page,
    // which has no room for most of the world's letters.
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        std::fflush(file);
        const std::wstring wide = text.toStdWString();
        const wchar_t* next = wide.data();
        DWORD left = static_cast<DWORD>(wide.size());
        while (left > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, next, left, &written, nullptr) || written == 0)
                return;
            next += written;
            left -= written;
        }
        return;
    }
    // A file or a pipe: UTF-8, the encoding of the Linux build's output and of the scripts
    // that read it.
    std::fputs(text.toUtf8().constData(), file);
    std::fflush(file);
}

}  // namespace marvek::native
