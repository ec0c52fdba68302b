// close_message_boxes_windows.cpp - on Windows the module's failures are real
// message boxes, which would wait for a click for ever: for the whole run, a
// CBT hook on the test thread closes each one as it appears.  The tests see
// the messages through the module's observer as on every platform.

#include <gtest/gtest.h>

#include <memory>

#include "message_box_watch.h"

namespace {

class CloseMessageBoxes : public ::testing::Environment {
  public:
    void SetUp() override { watch_ = std::make_unique<aap::test::MessageBoxWatch>(); }
    void TearDown() override { watch_.reset(); }

  private:
    std::unique_ptr<aap::test::MessageBoxWatch> watch_;
};

const auto* const g_closeMessageBoxes = ::testing::AddGlobalTestEnvironment(new CloseMessageBoxes);

}  // namespace
