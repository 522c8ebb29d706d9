// Times in listings read back as exactly the ticks they stand for.
#include "translator/timing.h"

#include <gtest/gtest.h>

#include "tests/support/recording_view.h"

namespace vsr::list {
namespace {

TEST(ListedTime, EveryTickCountReadsBackExactly) {
  for (std::uint32_t t = 0; t <= 0xFFFF; ++t) {
    const ListedTime time = listed_time(static_cast<std::uint16_t>(t));
    ASSERT_EQ(ticks_read_back(time), t) << format_time(static_cast<std::uint16_t>(t));
    ASSERT_LT(time.seconds, 60u);
    ASSERT_LT(time.thousandths, 1000u);
  }
}

TEST(ListedTime, PrintsTicksTimes55WhereThatReadsBackAndTheClosestFormOtherwise) {
  const struct {
    std::uint16_t ticks;
    const char* text;
  } cases[] = {
      {0, "00:00.000"},  {1, "00:00.055"},    {19, "00:01.045"},    {91, "00:05.005"},
      {55, "00:03.028"}, {1092, "01:00.027"}, {65535, "60:00.852"}, {18, "00:00.990"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_time(c.ticks), c.text) << c.ticks;
}

TEST(ListedTime, TheCompilerReadsPrintedDelaysAndWaitsBackAsTheirTicks) {
  // Through the compiler itself, for times where ticks x 55 ms would not
  // come back.
  const std::uint16_t ticks[] = {55, 1092, 65535, 19};
  for (std::uint16_t t : ticks) {
    const auto compiled =
        vsr::test::compile_text(format_time(t) + " a\n$Wait " + format_time(t) + "\n");
    ASSERT_EQ(compiled.status, 0) << compiled.out;
    const auto view = compiled.view();
    ASSERT_EQ(view.records.size(), 2u);
    EXPECT_EQ(view.records[0].tick, t);
    EXPECT_EQ(view.records[1].tick, t);
  }
}

TEST(Seconds, WaitingSecondsRoundUpAndTimeoutsToTheNearest) {
  EXPECT_EQ(waiting_seconds(0), 0u);
  EXPECT_EQ(waiting_seconds(18), 1u);
  EXPECT_EQ(waiting_seconds(65520), 3600u);
  EXPECT_EQ(timeout_seconds(1), 0u);
  EXPECT_EQ(timeout_seconds(18), 1u);
  EXPECT_EQ(tick_milliseconds(2), 110u);
  // Both invert the compiler's seconds x 182 / 10 for every valid value.
  for (unsigned long n = 0; n <= 3600; ++n) {
    const auto ticks = static_cast<std::uint16_t>(n * 182 / 10);
    ASSERT_EQ(timeout_seconds(ticks), n);
    ASSERT_EQ(waiting_seconds(ticks), n);
  }
}

}  // namespace
}  // namespace vsr::list
