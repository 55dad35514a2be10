// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "core/form_setup.h"

namespace marvek::fuzz {

void fail(const QString& why) {
    std::fprintf(stderr, "\n*** robustness check failed: %s\n", qPrintable(why));
    std::fflush(stderr);
    std::abort();
}

void require(const QString& problem, const char* where) {
    if (!problem.isEmpty())
        fail(QString::fromLatin1(where) + QStringLiteral(": ") + problem);
}

QByteArray inputBytes(const std::uint8_t* data, std::size_t size) {
    // The bytes are copied, so the result stays valid after libFuzzer takes its buffer back.
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

void QuietDialogs::tell(const QString& prompt, const QString&) {
    prompts_.push_back(prompt);
}

bool QuietDialogs::ask(const QString& prompt, const QString&) {
    prompts_.push_back(prompt);
    // Each byte holds eight answers. With none left, or none given, the answer is No and next_
    // stays put.
    if (next_ >= answers_.size() * 8)
        return false;
    // Lowest bit first: with next_ at 10, this reads bit 2 of the second byte.
    const bool yes = (answers_[next_ / 8] >> (next_ % 8)) & 1;
    ++next_;
    return yes;
}

void QuietDialogs::reset(QByteArray answers) {
    answers_ = std::move(answers);
    next_ = 0;
    prompts_.clear();
}

// form_ is made with dialogs_ and made_ is taken from form_, so the order in which the header
// declares the three members matters.
ReusedForm::ReusedForm()
    : form_(createMarvekCar(DataDirectory::instance().path(), dialogs_)),
      made_(form_->snapshot()) {}

MarvekCar& ReusedForm::fresh() {
    form_->restore(made_);
    // Reset apart from the snapshot, so that nothing learnt about an earlier input's files carries
    // over.
    form_->knownFiles = KnownDataFiles();
    // Comes last, so that any prompt raised while restoring is not counted against the next input.
    dialogs_.reset();
    return *form_;
}

DataDirectory& DataDirectory::instance() {
    static DataDirectory directory;
    return directory;
}

DataDirectory::DataDirectory() {
    if (!dir_.isValid())
        fail(QStringLiteral("no temporary directory: ") + dir_.errorString());
}

QString DataDirectory::file(const QString& name) const {
    return QDir(dir_.path()).filePath(name);
}

void DataDirectory::clear() const {
    QDir dir(dir_.path());
    // Hidden takes in dot files and System broken links; subdirectories are not listed.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!dir.remove(name))
            fail(QStringLiteral("cannot remove ") + name);
    }
}

void DataDirectory::put(const QString& name, const std::optional<QByteArray>& bytes) const {
    QFile file(this->file(name));
    // An empty array is not nullopt: it leaves a file of zero length.
    if (!bytes) {
        if (file.exists() && !file.remove())
            fail(QStringLiteral("cannot remove ") + name);
        return;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(*bytes) != bytes->size())
        fail(QStringLiteral("cannot write ") + name);
}

}  // namespace marvek::fuzz
