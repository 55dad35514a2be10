// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the history of the folder named on the command line as the history window reads it
// (the program's own store, which records where it can) and writes what it read to standard
// output: every campaign, then every battle, as the CSV of the export has them. Its warnings
// go to standard error. The read-only folder test runs it as another user.
//   history_reading_child DIR

#include <QString>
#include <cstdio>

#include "history/history_csv.h"
#include "history/history_store.h"

using namespace marvek;

int main(int argc, char* argv[]) {
    if (argc != 2)
        return 2;
    history::HistoryStore store(QString::fromLocal8Bit(argv[1]), [](const QString& message) {
        std::fprintf(stderr, "warning: %s\n", qPrintable(message));
    });
    store.openIfPresent();
    const QByteArray read =
        history::campaignsCsv(store.campaigns()) + history::battlesCsv(store.allBattles());
    std::fwrite(read.constData(), 1, static_cast<size_t>(read.size()), stdout);
    return 0;
}
