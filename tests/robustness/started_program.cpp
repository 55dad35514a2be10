// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up as main() runs it, on the real window and message boxes, in the
// current directory: the hostile-files test starts it as a process of its own. Every message
// box is written to standard output as it opens and then answered No (or OK); once the start
// is over, the name and the first hall-of-fame name shown are written, and the program ends.
//
//   robustness_started_program   (with QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "app/data_folder_lock.h"
#include "app/main_window.h"
#include "app/message_box_dialogs.h"
#include "app/start_up.h"
#include "core/form_setup.h"
#include "form/data_files.h"
#include "form/marvek_car.h"

namespace {

void writeLine(const QString& kind, const QString& text) {
    // One box per line: a line break inside a text would start another.
    QString flat = text;
    flat.replace(u'\n', u' ');
    std::printf("%s %s\n", qPrintable(kind), flat.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("marvek-general"));
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, &application, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        writeLine(box->standardButtons().testFlag(QMessageBox::Yes) ? QStringLiteral("ASK")
                                                                    : QStringLiteral("TELL"),
                  box->text());
        box->reject();
    });
    answerer.start(10);

    marvek::MessageBoxDialogs dialogs;
    const QString dataFolder = QDir::currentPath();
    marvek::DataFolderLock lock(dataFolder);
    if (lock.take() == marvek::DataFolderLock::Outcome::Taken)
        marvek::removeLeftovers(dataFolder, QFileInfo(lock.path()).lastModified());
    const auto form = marvek::createMarvekCar(dataFolder, dialogs);
    marvek::MainWindow window(*form, [] { QCoreApplication::exit(0); });
    dialogs.setParentWindow(&window);
    marvek::startUp(window, *form);
    writeLine(QStringLiteral("NAME"), form->Namtext.text());
    writeLine(QStringLiteral("HOF"), form->hof(1).caption());
    writeLine(QStringLiteral("STARTED"), QString());
    return 0;
}
