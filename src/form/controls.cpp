// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/controls.h"

namespace marvek {

namespace {

// Builds the controls' starting state from the layout and carries out their changes. A setter
// changes the state first and then tells the sink, so a listener reads the new value. Most setters
// return early when the value is already held; a label's caption, a focus request and a restore
// are reported every time.
QString controlName(const LayoutEntry& layout) {
    QString name = QString::fromLatin1(layout.name);
    // Index 0 counts as an index and gets its suffix; only a negative one leaves the plain name.
    if (layout.index >= 0)
        name += QStringLiteral("(%1)").arg(layout.index);
    return name;
}

ControlState initialState(const LayoutEntry& layout) {
    ControlState state;
    state.caption = QString::fromLatin1(layout.caption);
    state.back = layout.back.value_or(colours::white);
    state.fore = layout.fore.value_or(colours::black);
    state.left = layout.left;
    state.width = layout.width;
    // The three pop-up panels start hidden; everything else is shown and enabled.
    if (layout.kind == ControlKind::Panel)
        state.visible = &layout == &rows::Frame2;
    return state;
}

}  // namespace

Control::Control(const LayoutEntry& layout, ChangeSink& sink)
    : layout_(layout), sink_(sink), name_(controlName(layout)), state_(initialState(layout)) {
    // The derived part is not built yet, so the sink may keep the reference but cannot reach
    // overridden functions here.
    sink_.controlBuilt(*this);
}

void Control::setText(const QString&) {}

void Control::restore(const ControlState& state) {
    state_ = state;
    notify();
}

void Label::setCaption(const QString& caption) {
    // The same caption set again still counts. A reaction that sets its own label's caption comes
    // back in here and has to stop itself.
    mutableState().caption = caption;
    notify();
    if (reaction_)
        reaction_(*this);
}

void Label::setBackColour(Colour colour) {
    if (state().back == colour)
        return;
    mutableState().back = colour;
    notify();
}

void Label::setForeColour(Colour colour) {
    if (state().fore == colour)
        return;
    mutableState().fore = colour;
    notify();
}

void Label::setLeftAndWidth(int left, int width) {
    // Position and width change together, so the sink hears of one change, not two.
    if (state().left == left && state().width == width)
        return;
    mutableState().left = left;
    mutableState().width = width;
    notify();
}

void Button::setCaption(const QString& caption) {
    if (state().caption == caption)
        return;
    mutableState().caption = caption;
    notify();
}

void Button::setEnabled(bool enabled) {
    if (state().enabled == enabled)
        return;
    mutableState().enabled = enabled;
    notify();
}

void Button::giveFocus() {
    // A count, not a flag: a second request takes it from 1 to 2 and so still shows as a change.
    ++mutableState().focusRequests;
    notify();
}

void TextBox::setText(const QString& text) {
    if (state().caption == text)
        return;
    mutableState().caption = text;
    notify();
}

void TextBox::setLocked(bool locked) {
    if (state().locked == locked)
        return;
    mutableState().locked = locked;
    notify();
}

void TextBox::setTabStop(bool tabStop) {
    if (state().tabStop == tabStop)
        return;
    mutableState().tabStop = tabStop;
    notify();
}

void TextBox::giveFocus() {
    ++mutableState().focusRequests;
    notify();
}

void Panel::setVisible(bool visible) {
    if (state().visible == visible)
        return;
    mutableState().visible = visible;
    notify();
}

}  // namespace marvek
