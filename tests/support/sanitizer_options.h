// The sanitizers' options of the test binaries, for a test main alone to include: a
// binary run by hand keeps the limits that ctest gives it (VORKENTA_TEST_ASAN_OPTIONS in
// tests/CMakeLists.txt), and an ASAN_OPTIONS of the environment still has the last word.
#pragma once

// Asked for by the sanitizer before main; a binary built without it never calls it.
extern "C" const char* __asan_default_options()
{
    return VORKENTA_TEST_ASAN_OPTIONS;
}

// The undefined-behaviour sanitizer's: a report ends the binary, so the test that met the
// behaviour fails, instead of passing with the report left in a log that ctest shows only on a
// failure. UBSAN_OPTIONS of the environment still has the last word.
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}
