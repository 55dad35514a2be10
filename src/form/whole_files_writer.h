// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Writes several files as one whole: each goes whole (WholeFileWriter) to a temporary name
// beside its own, and all of them are put in place only once every one is written, so that a
// failure part way leaves each old file as it was. The history's export is written so.
namespace marvek {

class WholeFilesWriter {
public:
    WholeFilesWriter();
    WholeFilesWriter(const WholeFilesWriter&) = delete;
    WholeFilesWriter& operator=(const WholeFilesWriter&) = delete;
    // Removes the temporary name of every file not put in place, whatever an earlier write cut
    // short left there included.
    ~WholeFilesWriter();

    // Takes on the files at `paths`, in the order they are written, when none of them names an
    // entry that must not be replaced (a directory, a read-only file); a link is replaced
    // itself, never what it leads to. Nothing is written yet. False, taking on none, with
    // error() saying why.
    bool begin(const QStringList& paths);

    // The file at `index` of those taken on; each false on failure, after which error() says
    // why and failed() is true.
    bool open(qsizetype index);
    bool write(qsizetype index, QByteArrayView bytes);
    bool commit(qsizetype index);

    // Puts every file in its place, in order, each replacing the entry of its name; false at
    // the first that cannot be, leaving those before it in place.
    bool putInPlace();

    // Whether writing or placing a file failed.
    bool failed() const { return failed_; }
    const QString& error() const { return error_; }

private:
    struct PendingFile;
    bool fail(const QString& path, const QString& why);

    std::vector<std::unique_ptr<PendingFile>> files_;
    bool failed_ = false;
    QString error_;
};

}  // namespace marvek
