// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "form/marvek_car.h"
#include "history/history_store.h"

namespace marvek::testing {

// The program's parts on one data folder, started as the program starts them but without its
// window: the campaign history, the form on the given message boxes with the history as its
// port, the start-up (form_show and an interrupted entry finished), and the history opened
// where there is one, as once the window is up. The history's warnings are kept in order.
// Without the history the form runs on none, as the program does when it has none.
class StartedParts {
public:
    enum class History { With, Without };

    StartedParts(const QString& directory, Dialogs& dialogs, History history = History::With);
    ~StartedParts();
    StartedParts(const StartedParts&) = delete;
    StartedParts& operator=(const StartedParts&) = delete;

    MarvekCar& form() { return *form_; }
    // Only with the history.
    history::HistoryStore& store() { return *store_; }
    const QStringList& warnings() const { return warnings_; }

private:
    QStringList warnings_;
    std::unique_ptr<history::HistoryStore> store_;
    std::unique_ptr<MarvekCar> form_;
};

}  // namespace marvek::testing
