// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

// Small operations on the campaign fields that battle recording shares.
namespace marvek {

class Label;

// The field becomes the number text of its lenient number plus one.
void raiseCounter(Label& counter);

}  // namespace marvek
