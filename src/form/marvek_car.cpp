#include "form/marvek_car.h"

#include <QDir>

#include "form/window_reactions.h"

namespace marvek {

namespace {

std::vector<std::unique_ptr<Control>> createControls(ChangeSink& sink) {
    std::vector<std::unique_ptr<Control>> controls;
    for (const LayoutEntry& entry : layoutTable()) {
        switch (entry.kind) {
            case ControlKind::Label:
                controls.push_back(std::make_unique<Label>(entry, sink));
                break;
            case ControlKind::Button:
                controls.push_back(std::make_unique<Button>(entry, sink));
                break;
            case ControlKind::TextBox:
                controls.push_back(std::make_unique<TextBox>(entry, sink));
                break;
            case ControlKind::Panel:
                controls.push_back(std::make_unique<Panel>(entry, sink));
                break;
            case ControlKind::ObjectArea:
                controls.push_back(std::make_unique<ObjectArea>(entry, sink));
                break;
        }
    }
    return controls;
}

std::map<QString, Control*> indexByName(const std::vector<std::unique_ptr<Control>>& controls) {
    std::map<QString, Control*> byName;
    for (const auto& control : controls)
        byName.emplace(control->name(), control.get());
    return byName;
}

// The history of a form that was given none: it hears every action and keeps nothing.
CampaignHistory& noCampaignHistory() {
    static CampaignHistory none;
    return none;
}

}  // namespace

template <typename T>
T& MarvekCar::find(const char* name) {
    const auto it = byName_.find(QString::fromLatin1(name));
    T* control = it == byName_.end() ? nullptr : dynamic_cast<T*>(it->second);
    if (!control)
        qFatal("the layout has no control %s of the expected kind", name);
    return *control;
}

MarvekCar::MarvekCar(QString dataDirectory, Dialogs& dialogs)
    : controls_(createControls(*this)),
      byName_(indexByName(controls_)),
      Frame1(find<Panel>("Frame1")),
      ColFr(find<Panel>("ColFr")),
      MarvekFr(find<Panel>("MarvekFr")),
      ComREAD(find<Button>("ComREAD")),
      ComDELCAR(find<Button>("ComDELCAR")),
      ComCP(find<Button>("ComCP")),
      Namtext(find<TextBox>("Namtext")),
      LB(find<Label>("LB")),
      ComLBT(find<Button>("ComLBT")),
      gam(find<Label>("gam")),
      ComGAM(find<Button>("ComGAM")),
      BOut(find<Label>("BOut")),
      ComOUT(find<Button>("ComOUT")),
      Camp(find<Label>("Camp")),
      ComCAMP(find<Button>("ComCAMP")),
      ccs(find<Label>("ccs")),
      CSco(find<Label>("CSco")),
      ComSBAT(find<Button>("ComSBAT")),
      Dif(find<Label>("Dif")),
      ComDIF(find<Button>("ComDIF")),
      Warlab(find<Label>("Warlab")),
      war(find<Label>("war")),
      ComECAMP(find<Button>("ComECAMP")),
      Bat(find<Label>("Bat")),
      Bviclab(find<Label>("Bviclab")),
      BVic(find<Label>("BVic")),
      viclab(find<Label>("viclab")),
      Vic(find<Label>("Vic")),
      tviclab(find<Label>("tviclab")),
      TVic(find<Label>("TVic")),
      Loss(find<Label>("Loss")),
      Med1(find<Label>("Med1")),
      Med2(find<Label>("Med2")),
      Flab(find<Label>("Flab")),
      ret(find<Label>("ret")),
      FSco(find<Label>("FSco")),
      Frame2(find<Panel>("Frame2")),
      ComRESET(find<Button>("ComRESET")),
      ComTRANS(find<Button>("ComTRANS")),
      ComEXIT(find<Button>("ComEXIT")),
      OLE1(find<ObjectArea>("OLE1")),
      ComCLOSE(find<Button>("ComCLOSE")),
      Eng(find<Label>("Eng")),
      Ecp(find<Label>("Ecp")),
      Dun(find<Label>("Dun")),
      Tob(find<Label>("Tob")),
      Mal(find<Label>("Mal")),
      Win(find<Label>("Win")),
      Rus(find<Label>("Rus")),
      Rcp(find<Label>("Rcp")),
      Kis(find<Label>("Kis")),
      Nov(find<Label>("Nov")),
      Vol(find<Label>("Vol")),
      Kli(find<Label>("Kli")),
      Us(find<Label>("Us")),
      Acp(find<Label>("Acp")),
      Sav(find<Label>("Sav")),
      Oak(find<Label>("Oak")),
      ComEX(find<Button>("ComEX")),
      ComBB(find<Button>("ComBB")),
      FrBB(find<Label>("FrBB")),
      ComOK(find<Button>("ComOK")),
      ComHOF(find<Button>("ComHOF")),
      HOFlab(find<Label>("HOFlab")),
      Hrank(find<Label>("Hrank")),
      dataDirectory_(std::move(dataDirectory)),
      dialogs_(dialogs),
      campaignHistory_(&noCampaignHistory()) {
    for (const auto& owned : controls_) {
        const LayoutEntry& layout = owned->layout();
        if (auto* label = dynamic_cast<Label*>(owned.get()); label && layout.index >= 0)
            indexed_.emplace(std::pair{std::string_view(layout.name), layout.index}, label);
    }
    attachWindowReactions(*this);
}

Label& MarvekCar::indexed(const char* group, int index) {
    const auto it = indexed_.find(std::pair{std::string_view(group), index});
    if (it == indexed_.end())
        qFatal("the layout has no label %s(%d)", group, index);
    return *it->second;
}

Label& MarvekCar::hof(int index) {
    return indexed("hof", index);
}
Label& MarvekCar::label(int index) {
    return indexed("label", index);
}
Label& MarvekCar::Label1(int index) {
    return indexed("Label1", index);
}
Label& MarvekCar::Frlab(int index) {
    return indexed("Frlab", index);
}

Control* MarvekCar::control(const QString& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void MarvekCar::setCampaignHistory(CampaignHistory* history) {
    campaignHistory_ = history ? history : &noCampaignHistory();
}

QString MarvekCar::dataFile(const QString& fileName) const {
    return QDir(dataDirectory_).filePath(fileName);
}

FormSnapshot MarvekCar::snapshot() const {
    FormSnapshot snapshot;
    snapshot.controls.reserve(controls_.size());
    for (const auto& control : controls_)
        snapshot.controls.push_back(control->state());
    snapshot.savdat = savdat;
    snapshot.hoftab = hoftab;
    snapshot.hofrec = hofrec;
    return snapshot;
}

void MarvekCar::restore(const FormSnapshot& snapshot) {
    if (snapshot.controls.size() != controls_.size())
        qFatal("snapshot of another layout");
    for (size_t i = 0; i < controls_.size(); ++i)
        controls_[i]->restore(snapshot.controls[i]);
    savdat = snapshot.savdat;
    hoftab = snapshot.hoftab;
    hofrec = snapshot.hofrec;
}

void MarvekCar::controlChanged(const Control& control) {
    if (observer_)
        observer_(control);
}

}  // namespace marvek
