// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/whole_file_writer.h"

#include <QDir>

namespace marvek {

namespace {

// The toolkit's reasons name the file as it was given, with '/' separators: in a message the
// player reads the name as the system writes it, with backslashes on Windows.
QString reasonOf(const QSaveFile& file) {
    QString reason = file.errorString();
    if (!file.fileName().isEmpty())
        reason.replace(file.fileName(), QDir::toNativeSeparators(file.fileName()));
    return reason;
}

}  // namespace

WholeFileWriter::WholeFileWriter(const QString& path) : file_(path) {}

bool WholeFileWriter::failed(const QString& why) {
    error_ = why;
    file_.cancelWriting();
    return false;
}

bool WholeFileWriter::open() {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error_ = reasonOf(file_);
        return false;
    }
    return true;
}

bool WholeFileWriter::write(QByteArrayView bytes) {
    if (!error_.isEmpty())
        return false;
    // A short write is no error of its own: the rest goes in the next call, which names the
    // cause (no space left) when there is one.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 n = file_.write(bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            return failed(reasonOf(file_));
        written += n;
    }
    return true;
}

bool WholeFileWriter::commit() {
    if (!error_.isEmpty())
        return false;
    if (!file_.commit()) {
        error_ = reasonOf(file_);
        return false;
    }
    return true;
}

void WholeFileWriter::cancel() {
    file_.cancelWriting();
    file_.commit();
}

bool writeWholeFile(const QString& path, QByteArrayView content, QString* error,
                    const std::function<bool()>& again) {
    for (;;) {
        WholeFileWriter writer(path);
        if (writer.open() && writer.write(content) && writer.commit())
            return true;
        if (!writer.replaceFailed() || !again || !again()) {
            if (error)
                *error = writer.error();
            return false;
        }
    }
}

}  // namespace marvek
