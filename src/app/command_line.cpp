// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <cstdio>

#include "history/history_store.h"
#include "platform/start_folder.h"

namespace marvek {

namespace {

void printLine(FILE* stream, const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
}

int refuse(const QString& reason) {
    printLine(stderr, QStringLiteral("%1: %2").arg(QCoreApplication::applicationName(), reason));
    return 1;
}

}  // namespace

bool wantsWindow(int argc, char* argv[], int& exitCode) {
    if (argc <= 1)
        return true;
    // A core application only: asking for help or an export needs no display.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("marvek-general"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MARVEK_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Campaign companion for the MARVEK wargames. Without options it opens its "
                       "window on sav.dat and hof.dat of the current directory."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption exportHistory(
        QStringLiteral("export-history"),
        QStringLiteral("Writes the campaign history of the current directory (history.db) as "
                       "campaigns.csv and battles.csv into <DIR>, then exits."),
        QStringLiteral("DIR"));
    parser.addOption(exportHistory);

    if (!parser.parse(QCoreApplication::arguments())) {
        exitCode = refuse(parser.errorText());
        return false;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        exitCode = 0;
        return false;
    }
    if (parser.isSet(version)) {
        printLine(stdout, QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(),
                                                      QCoreApplication::applicationVersion()));
        exitCode = 0;
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        exitCode = refuse(QStringLiteral("unexpected argument '%1'; see --help")
                              .arg(parser.positionalArguments().constFirst()));
        return false;
    }
    if (parser.isSet(exportHistory)) {
        const native::StartFolder folder = native::startFolder();
        if (!folder.unnamableAs.isEmpty()) {
            exitCode = refuse(QStringLiteral("the name of the folder %1 is not valid text, so its "
                                             "history cannot be reached; nothing was exported")
                                  .arg(QDir::toNativeSeparators(folder.unnamableAs)));
            return false;
        }
        // The refusal names the problem in its one line; the history's log would repeat it.
        QLoggingCategory::setFilterRules(QStringLiteral("marvek.history.warning=false"));
        const history::ExportResult result =
            history::exportHistory(folder.path, parser.value(exportHistory));
        exitCode = result.ok() ? 0 : refuse(result.problem);
        return false;
    }
    exitCode = refuse(QStringLiteral("nothing to do; see --help"));
    return false;
}

}  // namespace marvek
