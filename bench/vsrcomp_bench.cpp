// Compile time per script line for scripts of many labels, each reached by
// a forward branch: label and reference lookups must keep it flat.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "compiler/compile.h"

namespace {

// A scratch directory for the intermediate files, removed at the end.
struct Scratch {
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vsr-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    previous = std::filesystem::current_path();
    std::filesystem::current_path(path);
  }
  ~Scratch() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(path);
  }
  std::filesystem::path path, previous;
};

// Every label is named by a branch before it is defined.
int write_label_script(const std::string& name, int labels) {
  std::ofstream out(name);
  for (int i = 0; i < labels; ++i)
    out << "$Goto Label" << i << "\n*x$\n$Label" << i << ":\n";
  return 3 * labels;
}

void BM_CompileForwardBranches(benchmark::State& state) {
  Scratch scratch;
  const int lines = write_label_script("labels.txt", static_cast<int>(state.range(0)));
  vsr::Console console;
  console.out = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    if (vsr::comp::compile_script(console, "labels.txt", "labels.vsr") != 0)
      state.SkipWithError("compilation failed");
  }
  std::fclose(console.out);
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["seconds_per_line"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * lines,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CompileForwardBranches)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
