/*
 * Converts tick counts into the times, waits and timeouts a listing prints. listed_time tries the
 * few whole seconds near ticks / 18.2 and keeps the mm:ss.ttt form that ticks_read_back maps to
 * exactly those ticks and that lies nearest to ticks x 55 ms. The other helpers invert the
 * compiler's seconds x 182 / 10, each with its own rounding.
 */
#include "translator/timing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "recording/format.h"

namespace vsr::list {
namespace {

// The millisecond field's contribution: (ttt + 27) / 55 is 0 to 18 for
// ttt 0 to 999, and r comes from ttt = 55r - 27 to 55r + 27.
constexpr std::int64_t kMaxThousandths = 999;
constexpr std::int64_t kMaxFieldTicks = (kMaxThousandths + 27) / 55;

}  // namespace

std::uint32_t ticks_read_back(const ListedTime& t) {
  const std::uint64_t seconds = t.minutes * 60 + t.seconds;
  // Both divisions truncate: 3 s 28 ms gives 3 x 182 / 10 = 54, plus (28 + 27) / 55 = 1, so 55
  // ticks.
  return static_cast<std::uint32_t>(seconds * 182 / 10 + (t.thousandths + 27) / 55);
}

ListedTime listed_time(std::uint16_t ticks) {
  const std::int64_t wanted = std::int64_t{ticks} * rec::kMillisecondsPerTick;
  ListedTime best;
  std::int64_t best_distance = -1;
  // Only the whole seconds next to ticks / 18.2 can read back as `ticks`.
  const std::int64_t around = std::int64_t{ticks} * 10 / 182;
  for (std::int64_t s = std::max<std::int64_t>(0, around - 2); s <= around + 2; ++s) {
    const std::int64_t rest = std::int64_t{ticks} - s * 182 / 10;
    // A rest above 18 ticks cannot come from the thousandths, so the second is too small; for 55
    // ticks, s = 2 leaves 19.
    if (rest < 0 || rest > kMaxFieldTicks) continue;
    const std::int64_t low = std::max<std::int64_t>(0, 55 * rest - 27);
    const std::int64_t high = std::min<std::int64_t>(kMaxThousandths, 55 * rest + 27);
    // For 55 ticks and s = 3 the rest is 1, so ttt must lie in 28 to 82; the wanted 25 clamps to
    // 28, giving 00:03.028.
    const std::int64_t ttt = std::clamp(wanted - s * 1000, low, high);
    const std::int64_t distance = std::abs(s * 1000 + ttt - wanted);
    if (best_distance < 0 || distance < best_distance) {
      best_distance = distance;
      best = ListedTime{static_cast<unsigned long>(s / 60), static_cast<unsigned long>(s % 60),
                        static_cast<unsigned long>(ttt)};
    }
  }
  return best;
}

std::string format_time(std::uint16_t ticks) {
  const ListedTime t = listed_time(ticks);
  char text[32];
  std::snprintf(text, sizeof text, "%02lu:%02lu.%03lu", t.minutes, t.seconds, t.thousandths);
  return text;
}

unsigned long waiting_seconds(std::uint16_t ticks) {
  // Adding 181 before dividing rounds up, so 18 ticks give 361 / 182 = 1 second.
  return (static_cast<unsigned long>(ticks) * 10 + 181) / 182;
}

unsigned long timeout_seconds(std::uint16_t ticks) {
  // Adding 90, about half of 182, rounds to the nearest second instead.
  return (static_cast<unsigned long>(ticks) * 10 + 90) / 182;
}

unsigned long tick_milliseconds(std::uint16_t ticks) {
  return static_cast<unsigned long>(ticks) * rec::kMillisecondsPerTick;
}

}  // namespace vsr::list
