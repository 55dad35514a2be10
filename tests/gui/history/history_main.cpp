// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "test_application.h"

int main(int argc, char* argv[]) {
    // argc is captured by reference, since InitGoogleTest takes out the flags it recognises and
    // lowers it.
    return marvek::testing::runTestApplication(argc, argv, [&argc, argv] {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    });
}
