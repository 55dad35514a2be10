// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The captions of the three countries of the alternate campaign and their colours.
namespace marvek {

class Label;

// The caption each country shows once it has collapsed.
inline constexpr const char* englandDefeatedCaption = "ENGLAND DEFEATED";
inline constexpr const char* russiaDefeatedCaption = "RUSSIA DEFEATED";
inline constexpr const char* usaDefeatedCaption = "USA DEFEATED";

void Eng_Change(Label& eng);
void Rus_Change(Label& rus);
void Us_Change(Label& us);

}  // namespace marvek
