// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/marvek_car.h"

#include <QDir>
#include <stdexcept>

namespace marvek {

// Ties the form's controls to their layout rows and moves the window's state in and out as a
// snapshot. Each control enters built_ under its row's address as it is built; the constructor
// then walks the layout table to fill the ordered list, the name map and the group tables that the
// accessors read. Snapshots pair states with controls by position in that ordered list.
MarvekCar::MarvekCar(QString dataDirectory, Dialogs& dialogs, const FormReactions& reactions)
    : dataDirectory_(std::move(dataDirectory)),
      dialogs_(dialogs),
      showHallOfFame_(reactions.showHallOfFame) {
    // The named controls are built by now; the groups' labels follow, and every control takes
    // its place in layout order.
    ChangeSink& sink = *this;
    for (const LayoutEntry& row : layoutTable()) {
        if (row.group != Group::none) {
            // Held by pointer, so the addresses stored in the group tables stay valid while
            // groupLabels_ grows.
            groupLabels_.push_back(std::make_unique<Label>(row, sink));
            std::vector<Label*>& group = groups_[static_cast<std::size_t>(row.group)];
            // Gaps become nullptr: if the first row has index 3, the group gets four slots and 0
            // to 2 stay empty.
            if (group.size() <= static_cast<std::size_t>(row.index))
                group.resize(static_cast<std::size_t>(row.index) + 1, nullptr);
            group[static_cast<std::size_t>(row.index)] = groupLabels_.back().get();
        }
        // Matches by address, not by content; a row for which no control was built throws here.
        controls_.push_back(built_.at(&row));
        byName_.emplace(controls_.back()->name(), controls_.back());
    }
    for (const ChangeReactionRow& row : reactions.changeReactions)
        (this->*row.label).setChangeReaction(row.reaction);
}

void MarvekCar::controlBuilt(Control& control) {
    built_.emplace(&control.layout(), &control);
}

Label& MarvekCar::indexed(Group group, int index) {
    const std::vector<Label*>& labels = groups_[static_cast<std::size_t>(group)];
    Label* label = index >= 0 && static_cast<std::size_t>(index) < labels.size()
                       ? labels[static_cast<std::size_t>(index)]
                       : nullptr;
    // Catches both an index outside the table and a gap within it.
    if (!label)
        throw std::out_of_range("the layout has no label of that index in the group");
    return *label;
}

Label& MarvekCar::hof(int index) {
    return indexed(Group::hof, index);
}
Label& MarvekCar::label(int index) {
    return indexed(Group::label, index);
}
Label& MarvekCar::Label1(int index) {
    return indexed(Group::Label1, index);
}
Label& MarvekCar::Frlab(int index) {
    return indexed(Group::Frlab, index);
}

Control* MarvekCar::control(const QString& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void MarvekCar::showHallOfFame() {
    if (showHallOfFame_)
        showHallOfFame_(*this);
}

CampaignHistory& MarvekCar::noCampaignHistory() {
    static CampaignHistory none;
    return none;
}

void MarvekCar::setCampaignHistory(CampaignHistory* history) {
    // Null selects the shared do-nothing history, so campaignHistory() can always dereference the
    // pointer.
    campaignHistory_ = history ? history : &noCampaignHistory();
}

QString MarvekCar::dataFile(const QString& fileName) const {
    // An absolute fileName is returned as it is, without the data directory.
    return QDir(dataDirectory_).filePath(fileName);
}

FormSnapshot MarvekCar::snapshot() const {
    FormSnapshot snapshot;
    snapshot.controls.reserve(controls_.size());
    for (const Control* control : controls_)
        snapshot.controls.push_back(control->state());
    snapshot.savdat = savdat;
    snapshot.hoftab = hoftab;
    snapshot.hofrec = hofrec;
    return snapshot;
}

void MarvekCar::restore(const FormSnapshot& snapshot) {
    // Checked before anything is changed, so a mismatched snapshot leaves the form untouched.
    if (snapshot.controls.size() != controls_.size())
        throw std::invalid_argument("a snapshot of another layout");
    for (size_t i = 0; i < controls_.size(); ++i)
        controls_[i]->restore(snapshot.controls[i]);
    savdat = snapshot.savdat;
    hoftab = snapshot.hoftab;
    hofrec = snapshot.hofrec;
}

void MarvekCar::controlChanged(const Control& control) {
    // Calling an empty std::function would throw, and no observer is set during construction.
    if (observer_)
        observer_(control);
}

}  // namespace marvek
