#include "support/form_fixture.h"

#include <QDir>
#include <QFile>

#include "app/form_setup.h"

namespace marvek::testing {

FormFixture::FormFixture() {
    EXPECT_TRUE(dir_.isValid());
    recreateForm();
}

FormFixture::~FormFixture() = default;

void FormFixture::recreateForm() {
    form_ = createMarvekCar(dir_.path(), dialogs_);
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
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    writeRaw(fileName, bytes);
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
    if (bytes.isEmpty())
        return lines;
    EXPECT_TRUE(bytes.endsWith("\r\n")) << "last line not ended by CR LF";
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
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

QList<QByteArray> FormFixture::campaignLines(
    std::initializer_list<std::pair<int, QByteArray>> slots) {
    QList<QByteArray> lines;
    for (int k = 1; k <= 100; ++k)
        lines.push_back(k <= 30 ? QByteArray() : QByteArray("0"));
    for (const auto& [slot, text] : slots)
        lines[slot - 1] = text;
    return lines;
}

}  // namespace marvek::testing
