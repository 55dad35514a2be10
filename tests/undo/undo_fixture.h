// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <optional>

#include "campaign/campaign_file.h"
#include "core/form_show.h"
#include "support/data_lines.h"
#include "support/form_fixture.h"
#include "support/saved_campaigns.h"
#include "undo/action_undo.h"

namespace marvek::testing {

// The window and both data files, byte for byte (nullopt: no file).
struct Seen {
    FormSnapshot form;
    std::optional<QByteArray> sav;
    std::optional<QByteArray> hof;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// A form on a temporary directory with the main window's undo history on it.
class UndoFixture : public FormFixture {
protected:
    std::optional<QByteArray> file(const QString& name) const {
        if (!QFile::exists(path(name)))
            return std::nullopt;
        return readRaw(name);
    }
    Seen seen() { return {form().snapshot(), file("sav.dat"), file("hof.dat")}; }

    // A recorded step standing in for a battle: a new score, saved.
    void scoreAndSave(const QString& score) {
        history.run(
            [score](MarvekCar& form) {
                form.CSco.setCaption(score);
                saveCampaign(form);
            },
            true, "ComSBAT");
    }

    // Starts up on a campaign in progress and a hall of fame with rows in both games.
    void startOnCampaign() {
        writeRaw("sav.dat", savedCampaignAnna());
        QList<QByteArray> rows(80);
        rows[0] = "OTTO";
        rows[7] = "9000";
        rows[40] = "PIA";
        rows[47] = "7000";
        writeFile("hof.dat", rows);
        form_show(form());
        dialogs().clear();
    }

    UndoHistory history{form()};
};

}  // namespace marvek::testing
