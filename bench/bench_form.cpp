// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_form.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <cstdlib>

#include "campaign/campaign_file.h"
#include "core/form_setup.h"
#include "core/reactions.h"
#include "halloffame/hof_file.h"

namespace marvek::bench {

namespace {

[[noreturn]] void fail(const char* what, const QString& detail) {
    // abort() runs no destructors, so a failure after the temporary directory was made leaves it
    // on disk.
    std::fprintf(stderr, "benchmark set-up failed: %s %s\n", what, qPrintable(detail));
    std::abort();
}

}  // namespace

BenchForm::BenchForm() {
    if (!dir_.isValid())
        fail("no temporary directory", dir_.errorString());
    form_ = createMarvekCar(dir_.path(), dialogs_);
    // The observer captures `this`, so the object must stay where it is; copying is deleted for
    // that reason too.
    form_->setChangeObserver([this](const Control&) { ++notices_; });
}

BenchForm::~BenchForm() {
    // notices_ is declared after form_ and so ends its life first. Without this line, a notice
    // sent while the form is destroyed would count into a dead member.
    form_->setChangeObserver(nullptr);
}

void BenchForm::click(const char* controlName) {
    const QString name = QString::fromLatin1(controlName);
    const Reaction reaction = clickReaction(name);
    if (!reaction)
        fail("no click reaction for", name);
    // The cast gives null for a control that is not a Button, and its reaction then runs without
    // an enabled check.
    const auto* button = dynamic_cast<const Button*>(form_->control(name));
    if (button && !button->isEnabled())
        return;
    reaction(*form_);
}

QByteArray BenchForm::fileBytes(const QString& fileName) const {
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void BenchForm::putFile(const QString& fileName, const QByteArray& bytes) const {
    // fileBytes() returns empty bytes for a missing file, so empty bytes here mean removing it.
    // Taking and putting back a state thus restores a file's absence.
    if (bytes.isEmpty()) {
        QFile::remove(path(fileName));
        return;
    }
    QSaveFile file(path(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail("cannot write", path(fileName));
}

BenchState takeState(BenchForm& bench) {
    return {bench.form().snapshot(), bench.fileBytes(campaignFileName),
            bench.fileBytes(hallOfFameFileName)};
}

void putState(BenchForm& bench, const BenchState& state, bool withFiles) {
    bench.form().restore(state.form);
    if (!withFiles)
        return;
    // Comparing first spares an unchanged file the flush to disk, which matters when this runs
    // before every timed click.
    if (bench.fileBytes(campaignFileName) != state.savDat)
        bench.putFile(campaignFileName, state.savDat);
    if (bench.fileBytes(hallOfFameFileName) != state.hofDat)
        bench.putFile(hallOfFameFileName, state.hofDat);
}

}  // namespace marvek::bench
