# GoogleTest in the emscripten build: its targets (GTest::gtest, GTest::gtest_main) are made
# from Debian's sources by cmake/web.cmake; nothing is left to find.
if(NOT TARGET GTest::gtest_main)
  set(GTest_FOUND FALSE)
endif()
