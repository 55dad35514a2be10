// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window's own widgets tell a screen reader beyond the toolkit's defaults: a label
// reads its whole caption as its name (also where the screen shows it cut short), its heading
// as its description and as the label that labels it, and offers a press action where a click
// on it does something; the read-me document area offers a press action that opens the
// document. Built by the toolkit only once a screen reader asks.
namespace marvek {

// Installs the interfaces once for the whole process.
void installAccessibleInterfaces();

}  // namespace marvek
