#pragma once

// The main of a program of death tests.
#include <gtest/gtest.h>

namespace testsupport {

// Runs the program's cases, each death test in a child started anew rather than forked: Qt's
// threads and a parent's application object do not survive a fork.
inline int runDeathTests(int& argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}

} // namespace testsupport
