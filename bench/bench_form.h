// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "counting_dialogs.h"
#include "form/marvek_car.h"

namespace marvek::bench {

// The window as data on a fresh temporary directory, made as the program makes it, with a
// change observer standing in for the view (it only counts the notices the view would take).
// The directory is in TMPDIR, /tmp by default: set TMPDIR to measure another disk.
class BenchForm {
public:
    BenchForm();
    BenchForm(const BenchForm&) = delete;
    BenchForm& operator=(const BenchForm&) = delete;
    ~BenchForm();

    MarvekCar& form() { return *form_; }
    CountingDialogs& dialogs() { return dialogs_; }
    QString path(const QString& fileName) const { return dir_.filePath(fileName); }

    // Runs the named control's click reaction as the view does: a disabled button ignores it.
    // Fails loudly for a control without a click reaction.
    void click(const char* controlName);

    long notices() const { return notices_; }

    // A data file's bytes, empty for a missing file.
    QByteArray fileBytes(const QString& fileName) const;
    // Leaves the file as a finished save of the program leaves it: written whole, flushed to
    // disk and renamed into place.
    void putFile(const QString& fileName, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
    CountingDialogs dialogs_;
    std::unique_ptr<MarvekCar> form_;
    long notices_ = 0;
};

// Everything a reaction may change: the form and both data files, so that a benchmark can put
// the same starting state back before every click.
struct BenchState {
    FormSnapshot form;
    QByteArray savDat;
    QByteArray hofDat;
};

BenchState takeState(BenchForm& bench);
// Puts the form back, and the files too when `withFiles` (durably, as after a real save).
void putState(BenchForm& bench, const BenchState& state, bool withFiles);

}  // namespace marvek::bench
