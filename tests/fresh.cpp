// Every in-process test starts from the state of a fresh run: all the program-wide variables
// zero and the generator seeded with 5489, whatever the test before it left.
#include <gtest/gtest.h>

#include "support.h"

namespace {

class FreshRun : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*test*/) override { testing_support::fresh_run(); }
};

const bool REGISTERED = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRun);
    return true;
}();

}  // namespace
