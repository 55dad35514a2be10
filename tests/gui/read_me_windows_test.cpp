// SPDX-License-Identifier: GPL-3.0-or-later
// The read-me document on Windows: looked for where the program's files are there, named as
// Windows names them.

#include <QCoreApplication>
#include <QDir>

#include "app/read_me.h"
#include "view_fixture.h"

namespace marvek::testing {
namespace {

class WindowsReadMeTest : public ViewFixture {};

// Only the data folder and the program's own: a Windows copy keeps what comes with it beside
// the program, and the shared folders of Linux are no places there.
TEST_F(WindowsReadMeTest, NamesOnlyTheDataFolderAndTheProgramsWithBackslashes) {
    if (!findReadMe(readMeDirectories(path(QString()))).isEmpty())
        GTEST_SKIP() << "a read-me document lies beside the test program";
    openReadMe(path(QString()), dialogs(), [](const QUrl&) { return true; }, {path(guideFileName)});
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const QString prompt = dialogs().shown()[0].prompt;
    const QString places = QDir::toNativeSeparators(QDir::cleanPath(path(QString()))) + u'\n' +
                           QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    const QString expected =
        QStringLiteral("THE READ-ME DOCUMENT MarvekHOF.doc WAS NOT FOUND.\nLOOKED IN:\n") + places;
    EXPECT_EQ(prompt.toStdString(), expected.toStdString());
    EXPECT_FALSE(prompt.contains(u'/')) << prompt.toStdString();
}

}  // namespace
}  // namespace marvek::testing
