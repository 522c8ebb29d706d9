// The compile driver: line kinds, dispatch order, block flushing and the
// files a compilation leaves behind.
#include <gtest/gtest.h>

#include "tests/support/recording_view.h"

namespace vsr::test {
namespace {

TEST(Driver, CommentsAndEmptyLinesGiveAnEmptyRecording) {
  const Compiled c = compile_text("! a comment\n\n   \t\n!\n");
  ASSERT_EQ(c.status, 0) << c.out;
  EXPECT_EQ(c.out, "");
  ASSERT_EQ(c.recording.size(), 128u + 163u);
  const RecordingView v = c.view();
  EXPECT_EQ(v.data_length, 0u);
  ASSERT_EQ(v.blocks.size(), 1u);
  EXPECT_EQ(v.blocks[0].count, 0);
  EXPECT_EQ(v.blocks[0].last, 1);
}

}  // namespace
}  // namespace vsr::test
