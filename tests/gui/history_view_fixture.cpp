// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_view_fixture.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "history_wiring.h"

namespace marvek::testing {

void answerFileDialog(const QString& path, QString* startedIn) {
    answerNext<QFileDialog>([path, startedIn](QFileDialog* dialog) {
        if (startedIn)
            *startedIn = dialog->directory().absolutePath();
        if (dialog->fileMode() == QFileDialog::Directory) {
            // A folder is chosen by going into it with nothing typed, wherever the dialog
            // began: the list of the folder above may not have been read yet.
            dialog->setDirectory(path);
            for (auto* typed : dialog->findChildren<QLineEdit*>())
                typed->clear();
        } else {
            // selectFile() goes to the file's folder but leaves the name box alone while it has
            // the focus, as it has once the dialog is active: the name is typed there as well.
            dialog->selectFile(path);
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(path);
        }
        // As the dialog's own button does; QFileDialog keeps its accept() protected.
        static_cast<QDialog*>(dialog)->accept();
    });
}

void answerMessageBox(QMessageBox::StandardButton answer, QString* text) {
    answerNext<QMessageBox>([answer, text](QMessageBox* box) {
        if (text)
            *text = box->text();
        box->button(answer)->click();
    });
}

void HistoryViewFixture::SetUp() {
    keepSettingsIn(path("settings"));
}

MainWindow& HistoryViewFixture::startWithStore() {
    store_ = std::make_unique<history::HistoryStore>(
        path(QString()), [this](const QString& message) { warnings_ << message; });
    form().setCampaignHistory(store_.get());
    MainWindow& main = start();
    wireHistoryWindow(main, *store_);
    store_->openIfPresent();
    return main;
}

void HistoryViewFixture::recordBattle() {
    for (const char* button : {"ComLBT", "ComOUT", "ComSBAT"})
        click(QString::fromLatin1(button));
}

void HistoryViewFixture::activateMainWindow() {
    window().activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &window(); }));
}

QWidget* HistoryViewFixture::openWithKeys() {
    activateMainWindow();
    QTest::keyClick(&window(), Qt::Key_H, Qt::ControlModifier);
    QWidget* history = window().historyWindow();
    EXPECT_NE(history, nullptr);
    if (history) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(history));
    }
    return history;
}

}  // namespace marvek::testing
