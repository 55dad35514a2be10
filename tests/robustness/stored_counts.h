// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>
#include <optional>

namespace marvek::robustness {

struct CountsStatements;

// Whether the battle and retreat counts history.db keeps for each campaign, and its first
// battle where the file keeps that too, are those its battle rows give when counted again: an
// empty text when they are (or the file holds no stored counts yet), else the campaigns that
// differ.
QString storedCountsProblem(const QString& historyFile);

// history.db read as another program would, through a connection of its own: whether anything
// was committed to it since the last look (SQLite's data_version), so that a check after every
// step reads and recounts only a history that changed, and the stored counts on the same
// connection. The connection stays open from the first look until close().
class HistoryFileWatch {
public:
    explicit HistoryFileWatch(QString historyFile);
    ~HistoryFileWatch();
    HistoryFileWatch(const HistoryFileWatch&) = delete;
    HistoryFileWatch& operator=(const HistoryFileWatch&) = delete;

    // True at the first look, when the file has come or gone, and when another connection
    // committed to it since the last look; false while it stays as it was.
    bool changed();
    // storedCountsProblem(historyFile) on the watch's connection.
    QString storedCountsProblem();
    // Lets go of the file, as before the program closes its history: SQLite's last
    // connection to close is the one that folds the journal into the file.
    void close();

private:
    QString file_;
    QString connectionName_;
    std::optional<QSqlDatabase> database_;
    std::optional<QSqlQuery> version_;          // PRAGMA data_version, prepared once
    std::unique_ptr<CountsStatements> counts_;  // the recount's, prepared once
    bool looked_ = false;
    bool present_ = false;
    qint64 dataVersion_ = 0;
};

}  // namespace marvek::robustness
