// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <map>
#include <optional>

#include "form/line_file.h"

namespace marvek {

// What the program last read from or wrote to each of its data files, and whether its last
// write of each failed. Before a write the file on disk is compared with it, so that a file
// edited or replaced from outside since (by another program, or by hand) is never overwritten
// without a word; and EXIT asks before ending while a write has failed.
//
// The content is kept whole rather than as a size and a time: two versions of a file can have
// the same size and the same modification time (saved within one tick of the clock, or with
// the time copied), and a data file is a few kilobytes.
class KnownDataFiles {
public:
    // The file was just read as, or written to hold, `content`.
    void remember(const QString& fileName, const FileContent& content);

    // Whether replacing the file as it is `now` on disk could lose something the program has
    // not seen: it holds something (or cannot be read) and is not what the program last read
    // or wrote. A file the program could not read is never known. A file never read nor
    // written here is taken as known: there is nothing to compare it with.
    bool changedOutside(const QString& fileName, const FileContent& now) const;
    // Whether the program last read or wrote the file as `content`.
    bool lastSeenAs(const QString& fileName, const FileContent& content) const;
    // Whether the last read of the file failed, so that what it holds is unknown.
    bool unreadable(const QString& fileName) const;

    void setWriteFailed(const QString& fileName, bool failed);
    bool anyWriteFailed() const;

private:
    struct Known {
        std::optional<FileContent> content;  // none before the first read or write
        bool writeFailed = false;
    };
    std::map<QString, Known> files_;
};

}  // namespace marvek
