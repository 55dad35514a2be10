// SPDX-License-Identifier: GPL-3.0-or-later
// A start folder whose Windows name holds half of a UTF-16 pair: told, and shown escaped.
#include <windows.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>

#include "platform/start_folder.h"

namespace marvek::native {
namespace {

// Starts in `folder` for the test's length, as a double click there would.
class InFolder {
public:
    // The old folder is noted before the body changes it, so the destructor can go back.
    explicit InFolder(const std::wstring& folder) : before_(QDir::currentPath()) {
        entered_ = SetCurrentDirectoryW(folder.c_str()) != 0;
    }
    // Windows will not remove a folder that is a process's current one, so this must run before
    // the folder is deleted.
    ~InFolder() { QDir::setCurrent(before_); }
    bool entered() const { return entered_; }

private:
    QString before_;
    bool entered_ = false;
};

TEST(WindowsStartFolderTest, HalfAPairIsToldAndShownEscaped) {
    QTemporaryDir dir;
    const std::wstring folder =
        QDir::toNativeSeparators(dir.path()).toStdWString() + L"\\camp" + wchar_t(0xD800) + L"aign";
    if (!CreateDirectoryW(folder.c_str(), nullptr))
        GTEST_SKIP() << "this file system cannot hold half a UTF-16 pair in a name (Wine keeps "
                        "names as UTF-8 on the Linux side)";
    StartFolder start;
    {
        const InFolder in(folder);
        ASSERT_TRUE(in.entered());
        start = startFolder();
    }
    RemoveDirectoryW(folder.c_str());
    EXPECT_TRUE(start.unnamableAs.endsWith(QStringLiteral("\\camp\\ud800aign")))
        << qPrintable(start.unnamableAs);
}

TEST(WindowsStartFolderTest, LettersOfAnyScriptAreText) {
    QTemporaryDir dir;
    // The medal, U+1F396, is stored as the whole pair D83C DF96, which must not be taken for a
    // half.
    const QString folder = dir.filePath(QStringLiteral("Feldzüge 戦役 🎖"));
    ASSERT_TRUE(QDir().mkdir(folder));
    StartFolder start;
    {
        const InFolder in(QDir::toNativeSeparators(folder).toStdWString());
        ASSERT_TRUE(in.entered());
        start = startFolder();
    }
    EXPECT_EQ(start.unnamableAs, QString());
    // The folder was entered with backslashes, yet the path is expected with Qt's forward slashes.
    EXPECT_EQ(start.path, folder);
}

}  // namespace
}  // namespace marvek::native
