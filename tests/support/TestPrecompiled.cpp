// The object the test programs' precompiled header is made for (tests/support/CMakeLists.txt).
