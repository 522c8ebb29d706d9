// Joining VESPRALDIR to a recording name.
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vsr {
namespace {

TEST(RecordingPath, JoinsWithOneSeparator) {
  EXPECT_EQ(join_recording_path(std::nullopt, "A.VSR"), "A.VSR");
  EXPECT_EQ(join_recording_path(std::string("/rec"), "A.VSR"), "/rec/A.VSR");
  EXPECT_EQ(join_recording_path(std::string("/rec/"), "A.VSR"), "/rec/A.VSR");
  // The name is appended even when it holds a directory of its own.
  EXPECT_EQ(join_recording_path(std::string("/rec"), "sub/A.VSR"), "/rec/sub/A.VSR");
  EXPECT_EQ(join_recording_path(std::string(""), "A.VSR"), "A.VSR");
  const std::string long_name(400, 'n');
  EXPECT_EQ(join_recording_path(std::string("/rec"), long_name), "/rec/" + long_name);
}

TEST(RecordingPath, EmptyVariableCountsAsUnset) {
  ::setenv("VESPRALDIR", "", 1);
  EXPECT_EQ(recording_directory(), std::nullopt);
  ::setenv("VESPRALDIR", "/rec", 1);
  EXPECT_EQ(recording_directory(), std::optional<std::string>("/rec"));
  ::unsetenv("VESPRALDIR");
  EXPECT_EQ(recording_directory(), std::nullopt);
}

}  // namespace
}  // namespace vsr
