// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <functional>

// Writes a file whole or not at all: the new content goes to a temporary file beside it that
// replaces the old file only on commit(), so that a full disk, a crash or a write cut short
// leaves the old file as it was. Every write is unbuffered and checked, so that a full disk
// fails the write itself instead of a flush nobody checks. The one way the program writes a
// whole file: sav.dat, hof.dat, the export's files, a saved picture.
namespace marvek {

class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString& path);
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Each false on failure, after which nothing more is written and error() says why.
    bool open();
    bool write(QByteArrayView bytes);
    bool commit();
    // Drops what was written; the old file stays.
    void cancel();

    const QString& error() const { return error_; }
    // Whether commit() failed at its last step, putting the new file in the old one's place.
    bool replaceFailed() const { return file_.error() == QFileDevice::RenameError; }

private:
    bool failed(const QString& why);

    QSaveFile file_;
    QString error_;
};

// Opens, writes `content` and commits; false with `error` set (when given) on failure. When
// the replace itself failed and `again` (when given) says so, the whole write is done again.
bool writeWholeFile(const QString& path, QByteArrayView content, QString* error,
                    const std::function<bool()>& again = {});

}  // namespace marvek
