// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_window_host.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>
#include <memory>

#include "app/build_tree.h"
#include "history_window/empty_history_access.h"
#include "history_window/history_view.h"

namespace marvek {

namespace {

// Loaded once and never unloaded: the window's code must stay while any window lives (a
// QLibrary that is destroyed leaves its library loaded).
CreateHistoryView loadHistoryModule(QString* reason) {
    static std::unique_ptr<QLibrary> loaded;
    static CreateHistoryView create = nullptr;
    // Only a success is remembered: after a failure both statics are still null, so the next
    // opening tries every place again.
    if (create)
        return create;
    QStringList failures;
    for (const QString& file : historyModuleFiles()) {
        if (!QFileInfo(file).isFile()) {
            failures << QStringLiteral("%1: not found").arg(QDir::toNativeSeparators(file));
            continue;
        }
        auto library = std::make_unique<QLibrary>(file);
        // resolve() loads the library first, so null means either that it did not load or that it
        // lacks the symbol; errorString() below tells which, and the next place is tried.
        create = reinterpret_cast<CreateHistoryView>(library->resolve(createHistoryViewSymbol));
        if (create) {
            loaded = std::move(library);
            return create;
        }
        failures << library->errorString();
    }
    // One line for each place that failed; on success the caller's text is left untouched.
    if (reason)
        *reason = failures.join(QLatin1Char('\n'));
    return nullptr;
}

}  // namespace

QStringList historyModuleFiles() {
    const QString name = QStringLiteral(MARVEK_HISTORY_MODULE_NAME);
    const QDir programDir(QCoreApplication::applicationDirPath());
    QStringList files{
        QDir::cleanPath(programDir.filePath(QStringLiteral(MARVEK_HISTORY_MODULE_FROM_BINDIR)) +
                        QLatin1Char('/') + name)};
    // Only a program of this build tree takes the module from it.
    if (runsFromBuildTree(QStringLiteral(MARVEK_BUILD_TREE)))
        files << QStringLiteral(MARVEK_BUILD_HISTORY_MODULE);
    return files;
}

// kept_ is declared before access_ and so is initialised first; access_ then has an empty history
// to point to until setAccess() replaces it.
HistoryWindowHost::HistoryWindowHost(QWidget* mainWindow)
    : mainWindow_(mainWindow),
      kept_(std::make_unique<EmptyHistoryAccess>()),
      access_(kept_.get()) {}

// Runs before the members are destroyed, so the window goes before a history the host owns. If the
// window is already gone, the QPointer is null and the delete does nothing.
HistoryWindowHost::~HistoryWindowHost() {
    delete window_.data();
}

void HistoryWindowHost::setAccess(HistoryAccess& access) {
    access_ = &access;
    kept_.reset();
    refresh();
}

void HistoryWindowHost::setAccess(std::unique_ptr<HistoryAccess> access) {
    kept_ = std::move(access);
    access_ = kept_.get();
    refresh();
}

bool HistoryWindowHost::open(QString* reason) {
    if (!window_) {
        const CreateHistoryView create = loadHistoryModule(reason);
        if (!create)
            return false;
        // view_ is a plain pointer that stays set when the window is destroyed, while window_
        // clears itself; that is why window_ is tested before view_ is used.
        view_ = create(access_, mainWindow_);
        window_ = view_->widget();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

void HistoryWindowHost::refresh() {
    if (window_)
        view_->refresh();
}

bool HistoryWindowHost::undoOwnStep() {
    // Without a window, or with another one active, this is false before the view is asked, so its
    // steps stay as they are.
    return window_ && window_->isActiveWindow() && view_->undoOwnStep();
}

bool HistoryWindowHost::redoOwnStep() {
    return window_ && window_->isActiveWindow() && view_->redoOwnStep();
}

void HistoryWindowHost::mainWindowStepTaken(const QString& said) {
    if (window_)
        view_->mainWindowStepTaken(said);
}

void HistoryWindowHost::hallOfFameMayHaveChanged() {
    if (window_)
        view_->hallOfFameMayHaveChanged();
}

QWidget* HistoryWindowHost::window() const {
    // A hidden window is still returned; after its destruction this is null again.
    return window_.data();
}

}  // namespace marvek
