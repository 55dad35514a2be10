// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/field_texts.h"

#include "form/text_array.h"
#include "form/text_rules.h"
#include "form/whole_int.h"

namespace marvek::history {

QString savedText(const QString& text) {
    const QString saved = readAsText(encodeLine(text));
    // A null QString would be bound as NULL; a blank field is the empty text.
    return saved.isNull() ? QStringLiteral("") : saved;
}

QString storedText(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

bool sameCampaign(const CampaignIdentity& a, const CampaignIdentity& b) {
    return savedText(a.player) == savedText(b.player) && savedText(a.game) == savedText(b.game) &&
           savedText(a.type) == savedText(b.type) &&
           savedText(a.difficulty) == savedText(b.difficulty);
}

int wholeCount(const QString& text) {
    return clampedWholeInt(lenientNumber(text));
}

}  // namespace marvek::history
