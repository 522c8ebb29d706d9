// Times in a listing. The compiler reads mm:ss.ttt back as
// (mm x 60 + ss) x 182 / 10 + (ttt + 27) / 55 ticks, which is not the
// inverse of "a tick is 55 ms" (55 ticks = 3.025 s read back as 54), so a
// delay is printed in a form chosen to read back as exactly its ticks.
#pragma once

#include <cstdint>
#include <string>

namespace vsr::list {

// A time as printed: minutes, seconds (0 to 59) and thousandths.
struct ListedTime {
  unsigned long minutes = 0;
  unsigned long seconds = 0;
  unsigned long thousandths = 0;
};

// The time to print for `ticks`: ticks x 55 ms where that reads back as
// `ticks`; otherwise, among the forms that do, the one closest to it.
ListedTime listed_time(std::uint16_t ticks);
// "mm:ss.ttt" of listed_time.
std::string format_time(std::uint16_t ticks);
// What the compiler reads a printed time back as.
std::uint32_t ticks_read_back(const ListedTime& time);

// Seconds of a timing record, rounded up: the inverse of seconds x 182 / 10.
unsigned long waiting_seconds(std::uint16_t ticks);
// Seconds of a data record's timeout, rounded to the nearest.
unsigned long timeout_seconds(std::uint16_t ticks);
// Milliseconds of a pace or reboot value.
unsigned long tick_milliseconds(std::uint16_t ticks);

}  // namespace vsr::list
