// An update run that replaces 20 files of 5 MB from a loopback server, beside a plain libcurl
// download of the same files: the difference is the updater's own cost (signature checks of
// the list, digests of each file, staging, backups and moves).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "FolderHandler.h"
#include "Updater/VdraUpdateList.h"
#include "Updater/VdraUpdateRun.h"
#include "Updater/signtool/VdraSignFolder.h"
#include "platform/crypto/Ed25519.h"
#include "platform/ui/ModalHost.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 20;
constexpr std::size_t kFileSize = 5u << 20;

// Opens nothing.
class SilentDesktop : public Vdra::UpdaterDesktop {
 public:
  bool open() override { return true; }
  bool openInBrowser(const std::string&) override { return true; }
};

// Answers the restart dialog with "Later" without making its window (the benchmark has no
// application object), and every message box with OK.
class SilentModalHost : public platform::ui::ModalHost {
 public:
  int showMessageBox(const platform::ui::MessageBoxRequest&, platform::ui::Window*) override {
    return platform::ui::result::kOk;
  }
  int runDialog(platform::ui::Dialog&) override { return platform::ui::result::kCancel; }
};

// The signed update folder, its server and an install root, made once.
struct Setup {
  fs::path work = fs::temp_directory_path() / ("vindara-bench-updater-" + std::to_string(::getpid()));
  fs::path served = work / "updates";
  fs::path root = work / "install";
  platform::Ed25519KeyPair keys = *platform::ed25519Generate();
  std::unique_ptr<testing_support::LoopbackServer> server;

  Setup() {
    fs::create_directories(served);
    fs::create_directories(root);
    setenv("VINDARA_HOME", root.c_str(), 1);
    // This program carries the project's version record: it stands in for the installed main program.
    fs::copy_file("/proc/self/exe", root / "vindara");

    std::mt19937_64 random(42);
    std::string list = "[files]\nexe_version=999.0\nmsi=false\nnumber=" + std::to_string(kFiles) +
                       "\nlocation=c:\\Program Files\\Vindara\\\n";
    for (int i = 1; i <= kFiles; ++i) {
      std::string content(kFileSize, '\0');
      for (std::size_t at = 0; at + 8 <= content.size(); at += 8) {
        const std::uint64_t value = random();
        std::memcpy(content.data() + at, &value, 8);
      }
      const std::string name = "file" + std::to_string(i) + ".bin";
      std::ofstream(served / name, std::ios::binary) << content;
      list += "file" + std::to_string(i) + "=" + name + "\n";
    }
    list += "[files1]\nnumber=0\nlocation=c:\\Program Files\\Vindara\\\n";
    std::ofstream(served / "vindarafilelisttoupdate.lst", std::ios::binary) << list;
    std::string error;
    if (!Vdra::signUpdateFolder(served, keys.privateKey, 1, error))
      std::fprintf(stderr, "%s\n", error.c_str());
    server = std::make_unique<testing_support::LoopbackServer>(testing_support::serveFolder(served));
  }
  ~Setup() {
    server.reset();
    fs::remove_all(work);
  }
};

Setup& setup() {
  static Setup instance;
  return instance;
}

void BM_UpdateRun20x5MB(benchmark::State& state) {
  Setup& s = setup();
  Vdra::UpdateSettings settings;
  settings.baseUrl = s.server->url("/updates");
  settings.publicKey = s.keys.publicKey;
  settings.programFolder = s.root;
  SilentDesktop desktop;
  SilentModalHost host;
  platform::ui::ModalHost* const previous = platform::ui::setModalHost(&host);
  for (auto _ : state) {
    // Every run applies the same list again: forget that it was applied.
    state.PauseTiming();
    fs::remove(s.root / Vdra::kSerialRecordName);
    state.ResumeTiming();
    benchmark::DoNotOptimize(Vdra::runUpdate(settings, desktop));
  }
  platform::ui::setModalHost(previous);
  if (!fs::exists(s.root / "file20.bin")) state.SkipWithError("the run installed nothing");
  state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileSize));
}
BENCHMARK(BM_UpdateRun20x5MB)->Unit(benchmark::kMillisecond)->UseRealTime();

std::size_t toFile(char* data, std::size_t size, std::size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

// The same bytes with libcurl alone: one handle, each file to disk, nothing checked or moved.
void BM_PlainCurlDownload20x5MB(benchmark::State& state) {
  Setup& s = setup();
  const fs::path target = s.work / "plain";
  fs::create_directories(target);
  CURL* curl = curl_easy_init();
  for (auto _ : state) {
    for (int i = 1; i <= kFiles; ++i) {
      const std::string name = "file" + std::to_string(i) + ".bin";
      std::FILE* file = std::fopen((target / name).c_str(), "wb");
      const std::string url = s.server->url("/updates/" + name);
      curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, toFile);
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
      if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("download failed");
      std::fclose(file);
    }
  }
  curl_easy_cleanup(curl);
  state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileSize));
}
BENCHMARK(BM_PlainCurlDownload20x5MB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
