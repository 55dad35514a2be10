// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/known_files.h"

namespace marvek {

// Keeps, by file name, the last content read or written and a write-failed flag. The two are set
// independently and either setter creates the entry, so an entry can hold a flag but no content
// yet. The queries use find(), so asking about a file adds no entry.
void KnownDataFiles::remember(const QString& fileName, const FileContent& content) {
    files_[fileName].content = content;
}

bool KnownDataFiles::changedOutside(const QString& fileName, const FileContent& now) const {
    if (now.state == FileContent::State::Missing)
        return false;
    const auto it = files_.find(fileName);
    if (it == files_.end() || !it->second.content)
        return false;
    const FileContent& known = *it->second.content;
    // When the last read found the file missing or unreadable, whatever is there now counts as
    // changed.
    return known.state != FileContent::State::Present || !(known == now);
}

bool KnownDataFiles::lastSeenAs(const QString& fileName, const FileContent& content) const {
    const auto it = files_.find(fileName);
    return it != files_.end() && it->second.content && *it->second.content == content;
}

bool KnownDataFiles::unreadable(const QString& fileName) const {
    const auto it = files_.find(fileName);
    return it != files_.end() && it->second.content &&
           it->second.content->state == FileContent::State::Unreadable;
}

void KnownDataFiles::setWriteFailed(const QString& fileName, bool failed) {
    files_[fileName].writeFailed = failed;
}

bool KnownDataFiles::anyWriteFailed() const {
    for (const auto& [name, known] : files_) {
        if (known.writeFailed)
            return true;
    }
    return false;
}

}  // namespace marvek
