#include "Updater/VdraUpdateRun.h"

#include <cstdio>
#include <optional>
#include <system_error>

#include "Updater/detail/VdraRestartMessageBox.h"
#include "Updater/VdraUpdateList.h"
#include "Updater/VdraUpdatePlaces.h"
#include "Updater/detail/VdraVersion.h"
#include "Util/ConfigFile.h"
#include "platform/core/Paths.h"
#include "platform/core/Trace.h"
#include "platform/crypto/Ed25519.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/ModalHost.h"

namespace Vdra {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMaxListSize = 1u << 20;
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

  Fetch fetchList(const fs::path& staging);
  Fetch fetchListed(const std::string& section, int index, const std::string& name, const fs::path& staging);
  bool listIsAcceptable(const fs::path& staging);
  fs::path programPlace(const fs::path& installed) const;
  bool installFiles();
  void installFiles1();
  int showRestartDialog();
  int initFailed();

  const UpdateSettings& settings_;
  UpdaterDesktop& desktop_;
  const fs::path root_;
  platform::HttpClient http_;
  std::optional<util::ConfigFile> list_;
  std::optional<fs::path> filesLocation_;
  std::uint64_t serial_ = 0;
  bool lastDownloadOk_ = false;
  // Every listed file was fetched, verified and put in place: only then is the list's serial
  // recorded, so a run cut short (no network, a full disk) is retried by the next one.
  bool allApplied_ = true;
};

// Prepares `staging` for a download: its folder exists and nothing lies under its name (a stale
// file or link is removed, never followed).
void clearStaging(const fs::path& staging) {
  std::error_code error;
  fs::create_directories(staging.parent_path(), error);
  fs::remove(staging, error);
}

// Fetches the update list into `staging` and checks its detached signature (list name + ".sig");
// an unverified list is removed again.
UpdateRun::Fetch UpdateRun::fetchList(const fs::path& staging) {
  clearStaging(staging);
  const std::string url = settings_.baseUrl + "/" + kUpdateListName;
  const platform::HttpResult list = http_.getToFile(url, staging, kMaxListSize);
  if (!list.ok) {
    platform::tracef("updater: download of %s failed: %s\n", url.c_str(), list.error.c_str());
    return Fetch::Failed;
  }
  std::string signature;
  const platform::HttpResult sig = http_.getToMemory(url + ".sig", signature, kMaxSignatureSize);
  if (!sig.ok || !platform::ed25519VerifyFile(staging, signature, settings_.publicKey, kMaxListSize)) {
    platform::tracef("updater: %s is not signed by the update key\n", url.c_str());
    std::error_code error;
    fs::remove(staging, error);
    return Fetch::Unverified;
  }
  return Fetch::Verified;
}

// Fetches file<index> of `section` (`name`) into `staging`, at most the size the list gives,
// and checks it against the list's digest and size; a file that does not match is removed.
UpdateRun::Fetch UpdateRun::fetchListed(const std::string& section, int index, const std::string& name,
                                        const fs::path& staging) {
  const std::optional<ListedFile> entry = listedFile(*list_, section, index);
  if (!entry) return Fetch::Unverified;  // checked before the run began; a list cannot change
  clearStaging(staging);
  const std::string url = settings_.baseUrl + "/" + name;
  const platform::HttpResult file = http_.getToFile(url, staging, entry->size);
  if (file.tooLong) {
    platform::tracef("updater: %s is longer than the update list says\n", url.c_str());
    return Fetch::Unverified;
  }
  if (!file.ok) {
    platform::tracef("updater: download of %s failed: %s\n", url.c_str(), file.error.c_str());
    return Fetch::Failed;
  }
  if (!matchesEntry(staging, *entry)) {
    platform::tracef("updater: %s does not match the update list\n", url.c_str());
    std::error_code error;
    fs::remove(staging, error);
    return Fetch::Unverified;
  }
  return Fetch::Verified;
}

// The signed list in `staging` is taken only when it is newer than the last list applied and
// names a digest and size for every file.
bool UpdateRun::listIsAcceptable(const fs::path& staging) {
  util::ConfigFile list(staging.string());
  const std::optional<std::uint64_t> serial = listSerial(list);
  if (!serial) {
    platform::trace("updater: the update list has no valid serial\n");
    return false;
  }
  const std::uint64_t last = lastAppliedSerial(root_);
  if (*serial <= last) {
    platform::tracef("updater: the update list's serial %llu is not newer than %llu\n",
                     static_cast<unsigned long long>(*serial), static_cast<unsigned long long>(last));
    return false;
  }
  serial_ = *serial;
  return everyFileHasAnEntry(list);
}

// The programs live in the program folder, not under the install root with the data: a listed
// main program or updater is put in place there.
fs::path UpdateRun::programPlace(const fs::path& installed) const {
  const std::string name = installed.filename().string();
  const bool program = name == platform::kMainProgramName || name == platform::kUpdaterProgramName;
  if (program && installed.parent_path().lexically_normal() == root_.lexically_normal()) {
    return settings_.programFolder / name;
  }
  return installed;
}

// Section files. False when the run must end here.
bool UpdateRun::installFiles() {
  const int count = util::configNumber(text("files", "number"));
  const std::string location = text("files", "location");
  filesLocation_ = resolvePlace(location, root_);
  if (!filesLocation_) platform::tracef("updater: refused files location %s\n", location.c_str());
  for (int i = 1; i <= count; ++i) {
    const std::string name = text("files", "file" + std::to_string(i));
    const auto staging = filesLocation_ && isSafeFileName(name)
                             ? resolvePlace(location + "data//" + name, root_)
                             : std::nullopt;
    const auto installed = staging ? resolvePlace(location + name, root_) : std::nullopt;
    if (!installed) {
      platform::tracef("updater: refused file %s\n", name.c_str());
      return false;  // as an unverifiable file
    }
    const Fetch fetched = fetchListed("files", i, name, *staging);
    lastDownloadOk_ = fetched == Fetch::Verified;
    allApplied_ = allApplied_ && lastDownloadOk_;
    if (fetched == Fetch::Failed) continue;
    if (fetched == Fetch::Unverified) return false;
    if (!replaceFile(programPlace(*installed), *staging, backupFolder(), settings_.move)) {
      std::error_code error;
      fs::remove(*staging, error);
      return false;
    }
  }
  return true;
}

// Section files1: its files are staged in the files location's data folder as well.
void UpdateRun::installFiles1() {
  const int count = util::configNumber(text("files1", "number"));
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
      allApplied_ = false;
      continue;
    }
    const Fetch fetched = fetchListed("files1", i, name, *staging);
    lastDownloadOk_ = fetched == Fetch::Verified;
    if (fetched != Fetch::Verified) {
      allApplied_ = false;
      continue;
    }
    if (!replaceFile(programPlace(*installed), *staging, backupFolder(), settings_.move)) {
      std::error_code error;
      fs::remove(*staging, error);
      allApplied_ = false;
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
  target.program = settings_.programFolder / platform::kMainProgramName;
  // After the update the running program's file may already be the backup.
  target.executables = {target.program, backupOf(target.program, backupFolder())};
  VdraRestartMessageBox box(std::move(target));
  box.doModal();
  return 0;
}

int UpdateRun::run() {
  const fs::path staging = platform::dataFolder() / kUpdateListName;
  if (fetchList(staging) != Fetch::Verified) return 0;
  if (!listIsAcceptable(staging)) {
    std::error_code error;
    fs::remove(staging, error);
    return 0;
  }
  const fs::path localList = platform::mapPath(std::string("c:\\Program Files\\Vindara\\") + kUpdateListName);
  if (!moveFile(staging, localList)) {
    platform::tracef("updater: cannot store %s\n", localList.c_str());
    return 0;
  }
  lastDownloadOk_ = true;
  list_.emplace(localList.string());

  try {
    const std::string newest = text("files", "exe_version");
    const std::string msi = text("files", "msi");
    const std::string installed = getFileVersion(settings_.programFolder / platform::kMainProgramName);
    if (installed.empty()) return 0;
    if (compareVersions(newest, installed) != 1) {
      recordAppliedSerial(root_, serial_);  // nothing to do for this list: later ones must be newer
      return 0;
    }

    if (msi == "true") {
      // Not recorded: the user is reminded of the installer at every run.
      if (!desktop_.open()) return initFailed();
      // The updater has no window of its own that could own the message.
      platform::ui::messageBox("There is a new version of vindara available at " + settings_.downloadPage,
                               "Updater", platform::ui::MessageButtons::Ok,
                               platform::ui::MessageIcon::Information);
      desktop_.openInBrowser(settings_.downloadPage);
      return 0;
    }
    if (!installFiles()) return 0;
    installFiles1();
  } catch (const MissingKey&) {
    return 0;
  }
  if (allApplied_ && !recordAppliedSerial(root_, serial_)) {
    platform::tracef("updater: cannot record the update list's serial in %s\n", root_.c_str());
  }
  return lastDownloadOk_ ? showRestartDialog() : 0;
}

}  // namespace

int runUpdate(const UpdateSettings& settings, UpdaterDesktop& desktop) {
  UpdateRun run(settings, desktop);
  return run.run();
}

}  // namespace Vdra
