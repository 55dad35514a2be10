// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A one-line label that draws as much of its text as its width allows, ending in "…", and
// asks for no more width than its first word takes: a campaign's title in it never widens
// the window past a small screen. Its text, and so what a screen reader reads, stays whole.
namespace marvek::history_view {

class ElidedLabel final : public QLabel {
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace marvek::history_view
