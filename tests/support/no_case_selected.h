// For a test main alone to include: a run whose filter selects no case fails, so a filter that
// names a case wrongly, or one since renamed, is never taken for a pass.
#pragma once

#include <cstdio>
#include <gtest/gtest.h>

// The result of RUN_ALL_TESTS(), failed when it ran no case; a listing of the cases runs none
// and stays as it is.
inline int failedWhenNoCaseRan(int result)
{
    if (result != 0 || GTEST_FLAG_GET(list_tests) ||
        ::testing::UnitTest::GetInstance()->test_to_run_count() > 0)
        return result;
    std::fprintf(stderr, "No test case matches the filter \"%s\": nothing was tested.\n",
                 GTEST_FLAG_GET(filter).c_str());
    return 1;
}
