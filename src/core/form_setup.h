// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

namespace marvek {

class MarvekCar;
class Dialogs;

// The main window as data with every change reaction of every subsystem in place.
std::unique_ptr<MarvekCar> createMarvekCar(const QString& dataDirectory, Dialogs& dialogs);

}  // namespace marvek
