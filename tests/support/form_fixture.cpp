// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/form_fixture.h"

#include <QDir>
#include <QFile>
#include <map>

#include "core/form_setup.h"
#include "support/data_lines.h"

namespace marvek::testing {

// Builds a form on a temporary directory and moves raw bytes or CR LF lines between that directory
// and the test. Reads and writes both resolve names through path(), so they reach the directory
// the form was given. Recreating the form keeps that directory and the dialogs, so files and
// queued answers carry over.
FormFixture::FormFixture() {
    EXPECT_TRUE(dir_.isValid());
    recreateForm();
}

FormFixture::~FormFixture() = default;

void FormFixture::recreateForm() {
    form_ = createMarvekCar(dir_.path(), dialogs_);
}

QStringList FormFixture::textChangeOrder(const std::function<void()>& action,
                                         const QStringList& names) {
    QStringList order;
    std::map<QString, QString> texts;
    for (const QString& name : names)
        texts[name] = form_->control(name)->text();
    form_->setChangeObserver([&](const Control& control) {
        const auto it = texts.find(control.name());
        // Compares with the text from before the action, so rewriting the same text does not
        // count, while a change later undone stays listed.
        if (it != texts.end() && !order.contains(control.name()) && control.text() != it->second)
            order.push_back(control.name());
    });
    action();
    // The observer refers to locals of this call, so it must not outlive them.
    form_->setChangeObserver(nullptr);
    return order;
}

QString FormFixture::path(const QString& fileName) const {
    return QDir(dir_.path()).filePath(fileName);
}

void FormFixture::writeRaw(const QString& fileName, const QByteArray& bytes) const {
    QFile file(path(fileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void FormFixture::writeFile(const QString& fileName, const QList<QByteArray>& lines) const {
    writeRaw(fileName, joined(lines));
}

QByteArray FormFixture::readRaw(const QString& fileName) const {
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QList<QByteArray> FormFixture::readLines(const QString& fileName) const {
    QByteArray bytes = readRaw(fileName);
    QList<QByteArray> lines;
    // Splitting empty bytes would give one empty line instead of none.
    if (bytes.isEmpty())
        return lines;
    EXPECT_TRUE(bytes.endsWith("\r\n")) << "last line not ended by CR LF";
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    // The last line has already lost its CR here: "a\r\nb\r\n" splits into "a\r" and "b".
    lines = bytes.split('\n');
    for (QByteArray& line : lines) {
        if (!line.endsWith('\r') && &line != &lines.back()) {
            ADD_FAILURE() << "line not ended by CR LF: " << line.toStdString();
        }
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

}  // namespace marvek::testing
