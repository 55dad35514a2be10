// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>

#include "app/command_line_texts.h"
#include "app/toolkit_options.h"
#include "history/history_store.h"
#include "platform/console_output.h"
#include "platform/start_folder.h"

namespace marvek {

namespace {

// One line on standard error, in the form of GNU programs: "marvek-general: why; see --help".
void tell(const QString& text) {
    native::writeOutput(native::OutputStream::Error,
                        QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), text));
}

int refuse(const QString& reason) {
    tell(reason);
    return 1;
}

int refuseWithHelp(QString reason) {
    // The parser's own sentences ("Unknown option 'x'.") become a clause of the line.
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    return refuse(reason + QStringLiteral("; see --help"));
}

QString quoted(const QString& name) {
    return QStringLiteral("'%1'").arg(QDir::toNativeSeparators(name));
}

int exportHistoryTo(const QString& target) {
    const native::StartFolder start = native::startFolder();
    if (!start.unnamableAs.isEmpty())
        return refuse(QStringLiteral("the name of the folder %1 is not valid text, so its "
                                     "history cannot be reached; nothing was exported")
                          .arg(QDir::toNativeSeparators(start.unnamableAs)));
    const QFileInfo folder(target);
    if (target.isEmpty() || !folder.exists())
        return refuse(QStringLiteral("cannot export the history to %1: it does not exist")
                          .arg(quoted(target)));
    if (!folder.isDir())
        return refuse(QStringLiteral("cannot export the history to %1: it is not a folder")
                          .arg(quoted(target)));
    const QString data = start.path;
    // No history yet is an empty one, as the history window shows it: scripts get the files
    // with their headers and a note, not a failure.
    if (!QFileInfo::exists(QDir(data).filePath(history::historyFileName))) {
        // A recording store that has recorded nothing writes the headers and creates nothing.
        const history::HistoryStore empty(data, {});
        const history::ExportResult written = empty.exportCsv(target);
        if (!written.ok())
            return refuse(written.problem);
        tell(QStringLiteral("no campaign recorded yet in %1; wrote the header lines only")
                 .arg(quoted(data)));
        return 0;
    }
    // The refusal names the problem in its one line; the history's log would repeat it.
    QLoggingCategory::setFilterRules(QStringLiteral("marvek.history.warning=false"));
    const history::ExportResult result = history::exportHistory(data, target);
    return result.ok() ? 0 : refuse(result.problem);
}

// The help speaks of the current folder; a copy that keeps its files elsewhere however it is
// started (an installed one on Windows) says where.
QString dataFolderNote() {
    const native::StartFolder start = native::startFolder();
    if (QDir(start.path) == QDir::current())
        return {};
    return QStringLiteral(
               "\nThis copy keeps sav.dat, hof.dat and history.db in\n  %1\nwherever it "
               "is started, and --export-history writes the history kept there.\n")
        .arg(QDir::toNativeSeparators(start.path));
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
    // "-platform" is one option, as the toolkit reads it, not "-p -l -a ...".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption helpAll(QStringLiteral("help-all"), {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    const QCommandLineOption exportHistory(QStringLiteral("export-history"), {},
                                           QStringLiteral("DIR"));
    parser.addOptions({help, helpAll, version, exportHistory});
    for (const ToolkitOption& option : toolkitOptions())
        parser.addOption(
            QCommandLineOption(QLatin1String(option.name), {},
                               option.value ? QLatin1String(option.value) : QLatin1String()));

    if (!parser.parse(QCoreApplication::arguments())) {
        exitCode = refuseWithHelp(parser.errorText());
        return false;
    }
    exitCode = 1;
    if (!parser.positionalArguments().isEmpty()) {
        exitCode = refuse(QStringLiteral("unexpected argument %1; see --help")
                              .arg(quoted(parser.positionalArguments().constFirst())));
        return false;
    }
    // The program's own requests, apart from the toolkit's options that go with the window.
    const QList<const QCommandLineOption*> own{&help, &helpAll, &version, &exportHistory};
    QStringList requests;
    for (const QString& given : parser.optionNames()) {
        if (std::any_of(own.begin(), own.end(), [&given](const QCommandLineOption* o) {
                return o->names().contains(given);
            }))
            requests << (given.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + given;
    }
    if (requests.isEmpty())
        return true;
    if (requests.size() > 1) {
        exitCode = refuse(
            QStringLiteral("%1 cannot be given with %2; see --help").arg(requests[0], requests[1]));
        return false;
    }
    if (parser.isSet(help) || parser.isSet(helpAll)) {
        native::writeOutput(native::OutputStream::Standard,
                            helpText(QCoreApplication::applicationName(), parser.isSet(helpAll)) +
                                dataFolderNote());
        exitCode = 0;
    } else if (parser.isSet(version)) {
        native::writeOutput(native::OutputStream::Standard,
                            versionText(QCoreApplication::applicationName(),
                                        QCoreApplication::applicationVersion()));
        exitCode = 0;
    } else {
        exitCode = exportHistoryTo(parser.value(exportHistory));
    }
    return false;
}

}  // namespace marvek
