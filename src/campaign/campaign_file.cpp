#include "campaign/campaign_file.h"

#include <array>

#include "form/data_files.h"
#include "form/marvek_car.h"
#include "form/text_array.h"

namespace marvek {

namespace {

struct SlotField {
    int slot;
    const char* control;  // slot 1 is the name box's text, slot 29 the scenario button's caption
};

// Slot 19 has no field: it is carried from the file back into the file.
constexpr std::array<SlotField, 29> slotFields{{
    {1, "Namtext"}, {2, "gam"},  {3, "Dif"},  {4, "CSco"},    {5, "Bat"},   {6, "BVic"},
    {7, "Vic"},     {8, "TVic"}, {9, "Loss"}, {10, "Med1"},   {11, "Med2"}, {12, "ret"},
    {13, "war"},    {14, "Dun"}, {15, "Tob"}, {16, "Mal"},    {17, "Win"},  {18, "Kis"},
    {20, "Nov"},    {21, "Vol"}, {22, "Kli"}, {23, "Sav"},    {24, "Oak"},  {25, "Ecp"},
    {26, "Rcp"},    {27, "Acp"}, {28, "LB"},  {29, "ComLBT"}, {30, "Camp"},
}};

QString fieldText(MarvekCar& form, const char* name) {
    Control* control = form.control(QString::fromLatin1(name));
    if (auto* box = dynamic_cast<TextBox*>(control))
        return box->text();
    if (auto* button = dynamic_cast<Button*>(control))
        return button->caption();
    return dynamic_cast<Label&>(*control).caption();
}

void setFieldText(MarvekCar& form, const char* name, const QString& text) {
    Control* control = form.control(QString::fromLatin1(name));
    if (auto* box = dynamic_cast<TextBox*>(control)) {
        box->setText(text);
    } else if (auto* button = dynamic_cast<Button*>(control)) {
        button->setCaption(text);
    } else {
        dynamic_cast<Label&>(*control).setCaption(text);
    }
}

}  // namespace

QString blankCampaignSlot(int k) {
    return k <= 30 ? QString() : QStringLiteral("0");
}

QString campaignSummary(const QList<QByteArray>& lines) {
    const auto slot = [&lines](int k, const QString& blank) {
        const QString text = k <= lines.size() ? readAsText(lines[k - 1]).trimmed() : QString();
        return text.isEmpty() ? blank : text;
    };
    const QString name = slot(1, QString());
    return QStringLiteral("%1, %2 BATTLES, SCORE %3")
        .arg(name.isEmpty() ? QStringLiteral("NO PLAYER") : QStringLiteral("PLAYER ") + name,
             slot(5, QStringLiteral("0")), slot(4, QStringLiteral("0")));
}

void readCampaignFile(MarvekCar& form) {
    loadDataFile(form, form.savdat, campaignFileName, &blankCampaignSlot);
}

void fillFields(MarvekCar& form) {
    for (const SlotField& field : slotFields)
        setFieldText(form, field.control, form.savdat(field.slot));
    if (form.ComLBT.caption().isEmpty())
        form.ComLBT.setCaption(QStringLiteral("LB"));
}

// The slots change only together with the file: a write that fails leaves both as they were.
bool saveCampaign(MarvekCar& form) {
    TextArray slots = form.savdat;
    for (const SlotField& field : slotFields)
        slots(field.slot) = fieldText(form, field.control);
    if (!saveDataFile(form, slots, campaignFileName))
        return false;
    form.savdat = slots;
    return true;
}

bool writeBlankCampaignFile(MarvekCar& form) {
    TextArray slots(savdatSize);
    slots.load({}, &blankCampaignSlot);
    if (!saveDataFile(form, slots, campaignFileName))
        return false;
    form.savdat = slots;
    return true;
}

}  // namespace marvek
