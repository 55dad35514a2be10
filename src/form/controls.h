// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "form/colour.h"
#include "form/layout.h"

namespace marvek {

class Control;

// Told of every control as it is built, and of every change to a control, after the change
// and before any change reaction runs.
class ChangeSink {
public:
    virtual void controlBuilt(Control& control) = 0;
    virtual void controlChanged(const Control& control) = 0;

protected:
    ~ChangeSink() = default;
};

// Everything a control shows or does that can change while the program runs, as plain data,
// so that the window can be taken as a snapshot and put back whole.
struct ControlState {
    QString caption;  // a label's or button's caption, the text box's text
    Colour back;
    Colour fore;
    int left = 0;  // twips; only FINAL SCORE ever moves
    int width = 0;
    bool enabled = true;
    bool visible = true;
    bool locked = false;    // the text box only
    bool tabStop = true;    // the text box only
    int focusRequests = 0;  // the text box and buttons: raised each time the focus is given

    friend bool operator==(const ControlState&, const ControlState&) = default;
};

class Control {
public:
    Control(const LayoutEntry& layout, ChangeSink& sink);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const LayoutEntry& layout() const { return layout_; }
    ControlKind kind() const { return layout_.kind; }
    // The control's name as the design writes it: "ComSBAT", "hof(12)", "label(3)".
    const QString& name() const { return name_; }

    const ControlState& state() const { return state_; }
    // Puts back a state taken earlier; runs no change reaction.
    void restore(const ControlState& state);

    // What the control holds as text whatever its kind: a label's or button's caption, the text
    // box's text ("" for a panel). setText sets it as the kind's own setter does, so a label
    // runs its change reaction; a panel and the document area have no text and ignore it.
    const QString& text() const { return state_.caption; }
    virtual void setText(const QString& text);

protected:
    ControlState& mutableState() { return state_; }
    void notify() { sink_.controlChanged(*this); }

private:
    const LayoutEntry& layout_;
    ChangeSink& sink_;
    QString name_;
    ControlState state_;
};

class Label : public Control {
public:
    // A change reaction acts on its own label only; it runs every time the caption is set.
    using ChangeReaction = void (*)(Label&);

    using Control::Control;

    const QString& caption() const { return state().caption; }
    void setCaption(const QString& caption);
    void setText(const QString& text) override { setCaption(text); }

    Colour backColour() const { return state().back; }
    void setBackColour(Colour colour);
    Colour foreColour() const { return state().fore; }
    void setForeColour(Colour colour);

    int left() const { return state().left; }
    int width() const { return state().width; }
    void setLeftAndWidth(int left, int width);

    void setChangeReaction(ChangeReaction reaction) { reaction_ = reaction; }

private:
    ChangeReaction reaction_ = nullptr;
};

class Button : public Control {
public:
    using Control::Control;

    const QString& caption() const { return state().caption; }
    void setCaption(const QString& caption);  // the scenario button's caption is a field
    void setText(const QString& text) override { setCaption(text); }

    bool isEnabled() const { return state().enabled; }
    void setEnabled(bool enabled);
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    void giveFocus();
};

class TextBox : public Control {
public:
    using Control::Control;

    void setText(const QString& text) override;

    bool isLocked() const { return state().locked; }
    void setLocked(bool locked);
    bool isTabStop() const { return state().tabStop; }
    void setTabStop(bool tabStop);
    void giveFocus();
};

class Panel : public Control {
public:
    using Control::Control;

    bool isVisible() const { return state().visible; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
};

// The read-me document area; it has no state of its own beyond the layout.
class ObjectArea : public Control {
public:
    using Control::Control;
};

}  // namespace marvek
