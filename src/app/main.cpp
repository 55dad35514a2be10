// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdlib>
#include <future>
#include <memory>

#include "app/command_line.h"
#include "app/data_folder_lock.h"
#include "app/main_window.h"
#include "app/message_box_dialogs.h"
#include "app/program_icon.h"
#include "app/start_up.h"
#include "app/store_access.h"
#include "app/toolkit_start.h"
#include "core/form_setup.h"
#include "form/data_files.h"
#include "form/marvek_car.h"
#include "history/automatic_backups.h"
#include "history/history_store.h"
#include "history_window/history_settings.h"
#include "platform/start_folder.h"

// MARVEK GENERAL keeps its campaign and hall of fame in the directory it is started from.
int main(int argc, char* argv[]) {
    // The command line's requests only read, and take no lock.
    if (int exitCode = 0; !marvek::wantsWindow(argc, argv, exitCode))
        return exitCode;

    const marvek::native::StartFolder startFolder = marvek::native::startFolder();
    // A folder whose name is not text cannot be reached by it: the program says so and ends,
    // and nothing is read, locked or written.
    const bool folderNamed = startFolder.unnamableAs.isEmpty();
    const QString dataFolder = startFolder.path;
    // Taken before anything reads or writes the data files, and held to the end: a second
    // window on the same campaign says so and ends without touching a file. Making the lock
    // file takes as long as the disk takes (a millisecond or more), so the lock is taken, and
    // the folder cleared of what saves cut short left, while the toolkit starts up rather than
    // after it.
    marvek::DataFolderLock lock(dataFolder);
    const auto takeLock = [&lock, &dataFolder] {
        const marvek::DataFolderLock::Outcome outcome = lock.take();
        // What saves cut short by a kill or a power cut left behind, older than the lock: no
        // other program writes here while this one holds it.
        if (outcome == marvek::DataFolderLock::Outcome::Taken)
            marvek::removeLeftovers(dataFolder, QFileInfo(lock.path()).lastModified());
        return outcome;
    };
    // The toolkit takes the first thread that asks for its thread data as its main thread; the
    // lock's thread must not be that one, or the application would be made off its main thread
    // and its events (keys among them) could be lost.
    QThread::currentThread();
    std::future<marvek::DataFolderLock::Outcome> taking =
        folderNamed ? std::async(std::launch::async, takeLock)
                    : std::future<marvek::DataFolderLock::Outcome>();
    // Without a display the program ends in one line, its lock file removed: one left behind
    // would stand until the next start.
    const std::unique_ptr<QApplication> application =
        marvek::startToolkit(argc, argv, [&taking, &lock] {
            if (taking.valid() && taking.get() == marvek::DataFolderLock::Outcome::Taken)
                QFile::remove(lock.path());
        });
    // No display name: the toolkit would add it to every title bar, and the message boxes are
    // titled "WARNING" and nothing more.
    QApplication::setApplicationName(QStringLiteral("marvek-general"));
    // The name of the installed menu entry: it ties the window to that entry and its icon.
    const QString desktopEntry = QStringLiteral("io.github.marvek.MarvekGeneral");
    QGuiApplication::setDesktopFileName(desktopEntry);
    const marvek::DataFolderLock::Outcome locked =
        taking.valid() ? taking.get() : marvek::DataFolderLock::Outcome::Unavailable;
    // The toolkit reaches the accessibility bus at its first question about it, and where no
    // D-Bus session bus runs it starts one, forking the process. Asked now, before the icon's
    // thread starts and after the lock's has ended: a fork while another thread holds a lock
    // (the memory allocator's, under the address sanitizer) can leave the child waiting for it
    // for ever.
    (void)QAccessible::isActive();
    marvek::setProgramIcon(desktopEntry);

    marvek::MessageBoxDialogs dialogs;
    if (!folderNamed) {
        dialogs.tell(marvek::unnamableFolderWarning(startFolder.unnamableAs), marvek::warningTitle);
        return 1;
    }
    if (locked == marvek::DataFolderLock::Outcome::HeldByAnother) {
        dialogs.tell(marvek::alreadyOpenWarning(dataFolder), marvek::warningTitle);
        return 1;
    }
    // The campaign history outlives the form that tells it of every action. It opens when
    // first needed (the first action that writes a file, or the history window), so that the
    // start and the first moments of the window, Esc included, are as without it. Its warning
    // waits for the action that met the problem to finish its files and questions.
    marvek::MainWindow* shownWindow = nullptr;
    const auto warn = [&dialogs, &shownWindow](const QString& message) {
        if (shownWindow)
            shownWindow->historyWarning(message);
        else
            dialogs.tell(message, marvek::warningTitle);
    };
    // Made once no other program can be writing here: it removes backups cut short.
    marvek::history::AutomaticBackups automaticBackups(
        dataFolder, warn, [] { return marvek::history_view::keptAutomaticBackups(); });
    marvek::history::HistoryStore campaignHistory(dataFolder, warn);
    campaignHistory.setAutomaticBackups(&automaticBackups);
    const auto form = marvek::createMarvekCar(dataFolder, dialogs);
    form->setCampaignHistory(&campaignHistory);
    // EXIT and Esc end the program at once, unless a save failed; every battle is saved when
    // it is recorded.
    marvek::MainWindow window(*form, [] { QCoreApplication::exit(0); });
    dialogs.setParentWindow(&window);
    shownWindow = &window;
    // The CAMPAIGN HISTORY window, made at its first opening, reads the history and follows
    // it after every change.
    window.setHistoryAccess(std::make_unique<marvek::StoreHistoryAccess>(campaignHistory));
    QObject::connect(&campaignHistory, &marvek::history::HistoryStore::changed, &window,
                     &marvek::MainWindow::historyChanged);
    marvek::startUp(window, *form);
    const int exitCode = QApplication::exec();
    // EXIT does not wait for a backup being written: the process ends with it unfinished, as
    // a kill would leave it, and the next start removes it. Nothing else is left to write.
    if (automaticBackups.busy()) {
        if (locked == marvek::DataFolderLock::Outcome::Taken)
            QFile::remove(lock.path());
        std::_Exit(exitCode);
    }
    return exitCode;
}
