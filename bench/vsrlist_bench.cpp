// List time per label for recordings of many labels, each reached by a
// branch: label lines and label lookups must keep it flat.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "translator/listing.h"
#include "translator/test_recording.h"

namespace {

// A branch, then a key, then the label the branch names.
std::vector<std::uint8_t> label_recording(int labels) {
  vsr::list::test::RecordingBuilder b;
  for (int i = 0; i < labels; ++i)
    b.add(0, vsr::rec::kBranchRecord, static_cast<std::uint16_t>(2 * i + 2), 0).add('x', 0x2D);
  return b.bytes();
}

void BM_ListLabels(benchmark::State& state) {
  const int labels = static_cast<int>(state.range(0));
  const auto bytes = label_recording(labels);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vsr-bench-" + std::to_string(::getpid()) + ".vsr");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  vsr::Console console;
  console.out = std::fopen("/dev/null", "w");
  const bool compressed = state.range(1) != 0;
  for (auto _ : state) {
    vsr::File input = vsr::File::open_read(path.string());
    vsr::list::ListingOutput out(console, [](std::string_view) { return true; });
    if (vsr::list::translate_recording(console, input, "LABELS.VSR", {compressed, false}, out) != 0)
      state.SkipWithError("listing failed");
  }
  std::fclose(console.out);
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * labels);
}
BENCHMARK(BM_ListLabels)->Args({1000, 0})->Args({20000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLabels)
    ->Name("BM_ListLabelsCompressed")
    ->Args({1000, 1})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
