#include "Updater/VdraUpdateRun.h"

#include <cstdio>
#include <optional>
#include <system_error>

#include "Updater/VdraRestartMessageBox.h"
#include "Updater/VdraUpdatePlaces.h"
#include "Updater/VdraVersion.h"
#include "Util/ConfigFile.h"
#include "platform/core/Paths.h"
#include "platform/core/Trace.h"
#include "platform/crypto/Ed25519.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/ModalHost.h"

namespace Vdra {
namespace {

namespace fs = std::filesystem;

constexpr char kListName[] = "vindarafilelisttoupdate.lst";
constexpr std::uint64_t kMaxListSize = 1u << 20;
constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 30;
constexpr std::uint64_t kMaxSignatureSize = 1024;

// Raised inside a run when the list lacks a key that the run needs.
struct MissingKey {};

class UpdateRun {
 public:
  UpdateRun(const UpdateSettings& settings, UpdaterDesktop& desktop)
      : settings_(settings), desktop_(desktop), root_(platform::installRoot()) {}

  int run();

 private:
  enum class Fetch { Failed, Unverified, Verified };

  std::string text(const std::string& section, const std::string& key) {
    try {
      return list_->get(section, key).toString();
    } catch (const char*) {
      platform::tracef("updater: the update list has no %s/%s\n", section.c_str(), key.c_str());
      throw MissingKey{};
    }
  }

  Fetch fetchVerified(const std::string& name, const fs::path& staging);
  bool installFiles();
  void installFiles1();
  int showRestartDialog();
  int initFailed();

  const UpdateSettings& settings_;
  UpdaterDesktop& desktop_;
  const fs::path root_;
  platform::HttpClient http_;
  std::optional<ConfigFile> list_;
  std::optional<fs::path> filesLocation_;
  bool lastDownloadOk_ = false;
};

// Fetches `name` from the update server into `staging` (replacing what lies there) and checks
// its signature; an unverified download is removed again.
UpdateRun::Fetch UpdateRun::fetchVerified(const std::string& name, const fs::path& staging) {
  std::error_code error;
  fs::create_directories(staging.parent_path(), error);
  fs::remove(staging, error);  // a stale file or link; never followed
  const std::string url = settings_.baseUrl + "/" + name;
  const platform::HttpResult file = http_.getToFile(url, staging, kMaxFileSize);
  if (!file.ok) {
    platform::tracef("updater: download of %s failed: %s\n", url.c_str(), file.error.c_str());
    return Fetch::Failed;
  }
  std::string signature;
  const platform::HttpResult sig = http_.getToMemory(url + ".sig", signature, kMaxSignatureSize);
  if (!sig.ok || !platform::ed25519VerifyFile(staging, signature, settings_.publicKey, kMaxFileSize)) {
    platform::tracef("updater: %s is not signed by the update key\n", url.c_str());
    fs::remove(staging, error);
    return Fetch::Unverified;
  }
  return Fetch::Verified;
}

// Section files. False when the run must end here.
bool UpdateRun::installFiles() {
  const int count = configNumber(text("files", "number"));
  const std::string location = text("files", "location");
  filesLocation_ = resolvePlace(location, root_);
  if (!filesLocation_) platform::tracef("updater: refused files location %s\n", location.c_str());
  for (int i = 1; i <= count; ++i) {
    const std::string name = text("files", "file" + std::to_string(i));
    const auto staging = filesLocation_ && isSafeFileName(name) ? resolvePlace(location + "data//" + name, root_)
                                                                 : std::nullopt;
    const auto installed = staging ? resolvePlace(location + name, root_) : std::nullopt;
    if (!installed) {
      platform::tracef("updater: refused file %s\n", name.c_str());
      return false;  // as an unverifiable file
    }
    const Fetch fetched = fetchVerified(name, *staging);
    lastDownloadOk_ = fetched == Fetch::Verified;
    if (fetched == Fetch::Failed) continue;
    if (fetched == Fetch::Unverified) return false;
    if (!replaceFile(*installed, *staging, backupFolder(), settings_.move)) {
      std::error_code error;
      fs::remove(*staging, error);
      return false;
    }
  }
  return true;
}

// Section files1: its files are staged in the files location's data folder as well.
void UpdateRun::installFiles1() {
  const int count = configNumber(text("files1", "number"));
  const std::string location = text("files1", "location");
  const std::string filesLocation = text("files", "location");
  const bool locationOk = filesLocation_ && resolvePlace(location, root_);
  if (!locationOk) platform::tracef("updater: refused files1 location %s\n", location.c_str());
  for (int i = 1; i <= count; ++i) {
    const std::string name = text("files1", "file" + std::to_string(i));
    std::string folder;
    try {
      folder = list_->get("files1", "filelocation" + std::to_string(i)).toString();
    } catch (const char*) {
    }
    const bool safe = locationOk && isSafeFileName(name) && (folder.empty() || isSafeSubFolder(folder));
    const auto staging = safe ? resolvePlace(filesLocation + "data//" + name, root_) : std::nullopt;
    const auto installed =
        staging ? resolvePlace(folder.empty() ? location + name : location + folder + "//" + name, root_)
                : std::nullopt;
    if (!installed) {
      platform::tracef("updater: refused file %s\n", name.c_str());
      continue;
    }
    const Fetch fetched = fetchVerified(name, *staging);
    lastDownloadOk_ = fetched == Fetch::Verified;
    if (fetched != Fetch::Verified) continue;
    if (!replaceFile(*installed, *staging, backupFolder(), settings_.move)) {
      std::error_code error;
      fs::remove(*staging, error);
    }
  }
}

int UpdateRun::initFailed() {
  std::fputs(kInitFailedLine, stdout);
  std::fflush(stdout);
  return 1;
}

int UpdateRun::showRestartDialog() {
  if (!desktop_.open()) return initFailed();
  RestartTarget target;
  target.program = platform::mapPath("c:\\program files\\vindara\\Vindara.exe");
  // After the update the running program's file may already be the backup.
  target.executables = {target.program, backupOf(target.program, backupFolder())};
  VdraRestartMessageBox box(std::move(target));
  box.doModal();
  return 0;
}

int UpdateRun::run() {
  const fs::path staging = platform::dataFolder() / kListName;
  if (fetchVerified(kListName, staging) != Fetch::Verified) return 0;
  const fs::path localList = platform::mapPath(std::string("c:\\Program Files\\Vindara\\") + kListName);
  if (!moveFile(staging, localList)) {
    platform::tracef("updater: cannot store %s\n", localList.c_str());
    return 0;
  }
  lastDownloadOk_ = true;
  list_.emplace(localList.string());

  try {
    const std::string newest = text("files", "exe_version");
    const std::string msi = text("files", "msi");
    const std::string installed = getFileVersion(platform::mapPath("c:\\program files\\vindara\\Vindara.exe"));
    if (installed.empty() || compareVersions(newest, installed) != 1) return 0;

    if (msi == "true") {
      if (!desktop_.open()) return initFailed();
      // The updater has no window of its own that could own the message.
      platform::ui::messageBox("There is a new version of vindara available at " + settings_.downloadPage, "Updater",
                               platform::ui::MessageButtons::Ok, platform::ui::MessageIcon::Information);
      desktop_.openInBrowser(settings_.downloadPage);
      return 0;
    }
    if (!installFiles()) return 0;
    installFiles1();
  } catch (const MissingKey&) {
    return 0;
  }
  return lastDownloadOk_ ? showRestartDialog() : 0;
}

}  // namespace

int runUpdate(const UpdateSettings& settings, UpdaterDesktop& desktop) {
  UpdateRun run(settings, desktop);
  return run.run();
}

}  // namespace Vdra
