// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "form/marvek_car.h"
#include "support/data_lines.h"
#include "support/scripted_dialogs.h"

namespace marvek::testing {

// A form on a fresh temporary data directory with scripted message boxes.
class FormFixture : public ::testing::Test {
protected:
    FormFixture();
    ~FormFixture() override;

    MarvekCar& form() { return *form_; }
    ScriptedDialogs& dialogs() { return dialogs_; }
    QString path(const QString& fileName) const;

    // Writes a data file of the given lines, each ended by CR LF.
    void writeFile(const QString& fileName, const QList<QByteArray>& lines) const;
    void writeRaw(const QString& fileName, const QByteArray& bytes) const;
    QByteArray readRaw(const QString& fileName) const;
    // The file's lines without their CR LF endings; fails the test on a line not so ended.
    QList<QByteArray> readLines(const QString& fileName) const;

    // A new form on the same directory, as after a restart.
    void recreateForm();

    // The controls among `names` whose caption or text `action` changes, in the order of their
    // first such change.
    QStringList textChangeOrder(const std::function<void()>& action, const QStringList& names);

private:
    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<MarvekCar> form_;
};

}  // namespace marvek::testing
