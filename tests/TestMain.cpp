/*
 * Runs the GoogleTest tests, installing the error line check before them.
 */
#include "tests/support/ExpectedErrors.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Engine::Testing::InstallErrorLineCheck();
    return RUN_ALL_TESTS();
}
