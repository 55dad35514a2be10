// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace marvek {

// The port through which reactions show message boxes. The program shows real modal boxes;
// tests script the answers and record what was shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A box with a single OK button.
    virtual void tell(const QString& prompt, const QString& title) = 0;
    // A box with Yes and No buttons; true for Yes.
    virtual bool ask(const QString& prompt, const QString& title) = 0;
};

inline const QString warningTitle = QStringLiteral("WARNING");

}  // namespace marvek
