// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/toolkit_start.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace marvek {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler passedOn = nullptr;
std::vector<HeldMessage> held;
std::function<void()> ending;

// The toolkit's messages while it starts are held until it is known whether it could start:
// they explain nothing a player can act on when it could not, and are kept when it could.
void whileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held.push_back({type, QByteArray(context.category), text});
        return;
    }
    if (ending)
        ending();
    std::fputs(
        "marvek-general: cannot open the window: no display can be reached (is DISPLAY "
        "set?); see --help\n",
        stderr);
    std::_Exit(1);
}

}  // namespace

std::unique_ptr<QApplication> startToolkit(int& argc, char** argv,
                                           std::function<void()> beforeEnding) {
    ending = std::move(beforeEnding);
    passedOn = qInstallMessageHandler(whileStarting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(passedOn);
    ending = nullptr;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
    return application;
}

}  // namespace marvek
