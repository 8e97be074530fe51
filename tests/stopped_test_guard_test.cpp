// A test during which the program stops (its script ran out, say) must not pass by
// exiting with status 0 before its checks ran: the test process then ends with status 3
// and names the test. Death tests, whose child processes stop on purpose, are left alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

const bool GUARD = [] {
  std::atexit([] {
    const ::testing::TestInfo* running = ::testing::UnitTest::GetInstance()->current_test_info();
    if (running == nullptr || ::testing::internal::InDeathTestChild()) return;
    std::fprintf(stderr, "The program stopped in the middle of the test %s.%s; its checks did not run.\n",
                 running->test_suite_name(), running->name());
    std::fflush(stderr);
    std::_Exit(3);
  });
  return true;
}();

}  // namespace
