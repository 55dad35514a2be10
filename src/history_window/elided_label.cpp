// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/elided_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace marvek::history_view {

namespace {

// Measures and cuts a label's text with the same font metrics and mnemonic flag: minimumSizeHint
// gives the floor to which a layout may shrink the label, and paintEvent fits the text to the
// width it then got. Text that fits is left to QLabel's own painting.
const QString ellipsis(QChar(0x2026));

}  // namespace

QSize ElidedLabel::minimumSizeHint() const {
    const QString firstWord = text().section(QLatin1Char(' '), 0, 0);
    const int width = fontMetrics().horizontalAdvance(firstWord + ellipsis, Qt::TextShowMnemonic) +
                      contentsMargins().left() + contentsMargins().right() + 2 * margin();
    // The smaller of the two, since a text of one word needs no room for an ellipsis: its whole
    // width is less than the word with one added.
    return {std::min(width, sizeHint().width()), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown =
        fontMetrics().elidedText(text(), Qt::ElideRight, room.width(), Qt::TextShowMnemonic);
    // elidedText hands back the text unchanged when it fits, so equality means that nothing was
    // cut.
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // The shortcut letter underlined where the style underlines them, as a label does.
    const int mnemonic = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)
                             ? Qt::TextShowMnemonic
                             : Qt::TextHideMnemonic;
    style()->drawItemText(&painter, room, static_cast<int>(alignment()) | mnemonic, palette(),
                          isEnabled(), shown, foregroundRole());
}

}  // namespace marvek::history_view
