// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line_texts.h"

#include <QStringList>
#include <array>

#include "app/toolkit_options.h"

namespace marvek {

namespace {

// The descriptions start after 29 columns, which leaves 51 for their words on each line.
constexpr qsizetype lineWidth = 80;
constexpr qsizetype aboutColumn = 29;

struct OwnOption {
    const char* names;
    const char* about;
};

// The four leading blanks put the options without a short form under the long names of the others.
// optionLines adds two more blanks in front of every entry.
const std::array<OwnOption, 4> ownOptions{{
    {"-h, --help", "show this help and exit"},
    {"    --help-all", "show this help with the toolkit's options it accepts, and exit"},
    {"-v, --version", "show the version and licence, and exit"},
    {"    --export-history DIR",
     "write the campaign history of the current folder as campaigns.csv, battles.csv and "
     "scenarios.csv into the folder DIR, and exit; with no campaign recorded yet the files "
     "hold their header line only"},
}};

// An option and what it does, the words wrapped under one another after the option's column.
QString optionLines(const QString& option, const QString& about) {
    QString text = QStringLiteral("  ") + option;
    // At least two blanks part the option from its description: "--export-history DIR" comes to 26
    // characters with its indents and gets 3 blanks. From 28 characters on, the description starts
    // on a line of its own.
    text += text.size() < aboutColumn - 1 ? QString(aboutColumn - text.size(), QLatin1Char(' '))
                                          : QStringLiteral("\n") + QString(aboutColumn, ' ');
    // Without a line break lastIndexOf gives -1, so the line starts at 0; after a break it starts
    // just behind it.
    qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n')) + 1;
    bool firstWord = true;
    for (const QString& word : about.split(QLatin1Char(' '))) {
        // The 1 counts the blank before the word: at 76 characters a word of 3 still fits (80),
        // one of 4 wraps (81). The first word on a line is never wrapped, so a word too long for
        // the column does not leave an empty line before it.
        if (!firstWord && text.size() - lineStart + 1 + word.size() > lineWidth) {
            text += QLatin1Char('\n');
            // Taken before the indent is added, so that the indent counts towards the width.
            lineStart = text.size();
            text += QString(aboutColumn, QLatin1Char(' '));
            firstWord = true;
        }
        if (!firstWord)
            text += QLatin1Char(' ');
        text += word;
        firstWord = false;
    }
    return text + QLatin1Char('\n');
}

}  // namespace

QString helpText(const QString& program, bool withToolkitOptions) {
    QString text = QStringLiteral(
                       "Usage: %1 [OPTION]...\n"
                       "Keeps the campaigns of MARVEK I and MARVEK II and their hall of fame.\n"
                       "\n"
                       "Without an option it opens its window on sav.dat and hof.dat in the "
                       "current\nfolder, and keeps the campaign history beside them in "
                       "history.db.\n"
                       "\n"
                       "Options:\n")
                       .arg(program);
    for (const OwnOption& option : ownOptions)
        text += optionLines(QLatin1String(option.names), QLatin1String(option.about));
    if (withToolkitOptions) {
        text += QStringLiteral("\nOptions of the toolkit (Qt), for the window:\n");
        for (const ToolkitOption& option : toolkitOptions()) {
            // One dash, as the command line reads these names whole after a single dash. The four
            // blanks line them up with the program's own long options.
            QString names = QStringLiteral("    -%1").arg(QLatin1String(option.name));
            // Only an option that takes a value shows a name for it.
            if (option.value)
                names += QLatin1Char(' ') + QLatin1String(option.value);
            text += optionLines(names, QLatin1String(option.about));
        }
    }
    // Appended after the toolkit's part, so the exit status closes the help with or without it.
    text += QStringLiteral(
        "\n"
        "The exit status is 0 when the request was done, 1 when an argument is refused or\n"
        "the export fails.\n");
    return text;
}

// Both texts go in through one arg() call, so a "%2" inside the program name would stay as it is
// instead of being replaced by the version.
QString versionText(const QString& program, const QString& version) {
    return QStringLiteral(
               "%1 %2\n"
               "Copyright (C) 2026 The MARVEK GENERAL developers\n"
               "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n")
        .arg(program, version);
}

}  // namespace marvek
