// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

// Lets GoogleTest print a row of a parameterised test's table as the short tag "row". Without a
// printer it prints the row's raw bytes, pointers included, and those bytes end up in every test
// name CTest lists. The row's readable name already ends the test's name, so the tag need not
// repeat it. Use it in the namespace that declares the row, where GoogleTest looks for PrintTo.
#define MARVEK_PRINT_AS_TABLE_ROW(Row)            \
    void PrintTo(const Row&, std::ostream* out) { \
        *out << "row";                            \
    }
