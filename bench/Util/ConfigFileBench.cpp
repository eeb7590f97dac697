// Loading and saving a settings file of 10,000 lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Util/ConfigFile.h"

namespace {

std::filesystem::path benchFile() {
  static const std::filesystem::path file = [] {
    const auto path = std::filesystem::temp_directory_path() / "vindara-bench-config.ini";
    std::ofstream out(path, std::ios::trunc);
    out << "[keys]\n";
    for (int i = 0; i < 10000; ++i) out << "key" << i << " = value number " << i << "\r\n";
    return path;
  }();
  return file;
}

void BM_ConfigLoad(benchmark::State& state) {
  const auto file = benchFile();
  for (auto _ : state) {
    util::ConfigFile config(file.string());
    benchmark::DoNotOptimize(config.entries().size());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ConfigLoad)->Unit(benchmark::kMillisecond);

void BM_ConfigSave(benchmark::State& state) {
  const auto copy = std::filesystem::temp_directory_path() / "vindara-bench-config-save.ini";
  std::filesystem::copy_file(benchFile(), copy, std::filesystem::copy_options::overwrite_existing);
  util::ConfigFile config(copy.string());
  for (auto _ : state) config.save();
  state.SetItemsProcessed(state.iterations() * 10000);
  std::filesystem::remove(copy);
}
BENCHMARK(BM_ConfigSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
