// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "form/dialogs.h"
#include "form/marvek_car.h"

// What every fuzz target shares: one data directory for the run, message boxes nobody
// answers, and a stop that libFuzzer records as a crash with the input that caused it.
namespace marvek::fuzz {

// Prints why and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fail(const QString& why);
// Fails with the problem unless it is empty.
void require(const QString& problem, const char* where);

QByteArray inputBytes(const std::uint8_t* data, std::size_t size);

// Questions are answered from a script of bits (No when it runs out); every box is counted.
class QuietDialogs final : public Dialogs {
public:
    explicit QuietDialogs(QByteArray answers = {}) : answers_(std::move(answers)) {}
    void tell(const QString& prompt, const QString& title) override;
    bool ask(const QString& prompt, const QString& title) override;
    const QStringList& prompts() const { return prompts_; }
    // As new, with `answers` to give.
    void reset(QByteArray answers = {});

private:
    QByteArray answers_;
    qsizetype next_ = 0;
    QStringList prompts_;
};

// A form made once for the run on the data directory, with boxes nobody answers, put back
// before each input as it was made: every control, the text arrays and what it knows of the
// files. Making a form costs more than reading a data file.
class ReusedForm {
public:
    ReusedForm();
    // The form as made.
    MarvekCar& fresh();
    QuietDialogs& dialogs() { return dialogs_; }

private:
    QuietDialogs dialogs_;
    std::unique_ptr<MarvekCar> form_;
    FormSnapshot made_;
};

// The run's data directory; each input lays down its own files in it.
class DataDirectory {
public:
    static DataDirectory& instance();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const;
    // Removes every file, backups included, so that no input sees what an earlier one left.
    void clear() const;
    // Writes the file, or removes it for nullopt.
    void put(const QString& name, const std::optional<QByteArray>& bytes) const;

private:
    DataDirectory();
    QTemporaryDir dir_;
};

}  // namespace marvek::fuzz
