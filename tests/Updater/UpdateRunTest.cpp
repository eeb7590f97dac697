// Whole update runs against a loopback update server and a temporary install root.
#include "Updater/VdraUpdateRun.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "FolderHandler.h"
#include "TempFolder.h"
#include "Updater/detail/VdraProcessKill.h"
#include "Updater/VdraUpdateList.h"
#include "Updater/detail/VdraVersion.h"
#include "Updater/signtool/VdraSignFolder.h"
#include "UpdaterTestSupport.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/crypto/Ed25519.h"
#include "platform/crypto/Sha256.h"

namespace {

namespace fs = std::filesystem;
using namespace updater_testing;
using testing_support::readFile;
using testing_support::writeFile;

constexpr char kListName[] = "vindarafilelisttoupdate.lst";
constexpr char kLaterMessage[] = "The update will be installed the next time vindara starts";

// The list head: a newer version than the installed 1.0.2.9, a file update.
std::string head(const std::string& version = "1.0.2.10", const std::string& msi = "false") {
  return "[files]\nexe_version=" + version + "\nmsi=" + msi + "\n";
}
const std::string kLocation = "location=c:\\Program Files\\Vindara\\\n";
const std::string kNoFiles1 = "[files1]\nnumber=0\n" + kLocation;

struct UpdateRun : testing::Test {
  testing_support::TempFolder serverFolder{"vindara-updates"};
  testing_support::LoopbackServer server{testing_support::serveFolder(serverFolder.path())};
  platform::Ed25519KeyPair keys = *platform::ed25519Generate();
  FakeDesktop desktop;
  ScriptedDialogs dialogs;
  Vdra::UpdateSettings settings;
  fs::path root = platform::installRoot();

  std::uint64_t nextSerial = 1;

  void SetUp() override {
    clearInstallRoot();
    settings.baseUrl = server.url("/updates");
    settings.downloadPage = "http://127.0.0.1:9/downloads";
    settings.publicKey = keys.publicKey;
    settings.programFolder = root;
    copyWithVersion(fakeMainProgram(), root / "vindara", {1, 0, 2, 9});
  }
  void TearDown() override {
    Vdra::killProcessByName("Vindara.exe", {root / "vindara", root / "backup" / "vindara.OldExecutable.bak"});
  }

  // Puts the list and the files on the server and signs the list with the test's key, with a
  // serial above every earlier one unless one is given.
  void publish(const std::string& list, const std::map<std::string, std::string>& files = {},
               std::optional<std::uint64_t> serial = std::nullopt) {
    writeFile(serverFolder / kListName, list);
    for (const auto& [name, content] : files) writeFile(serverFolder / name, content);
    std::string error;
    const auto signedList =
        Vdra::signUpdateFolder(serverFolder.path(), keys.privateKey, serial.value_or(nextSerial), error);
    ASSERT_TRUE(signedList) << error;
    nextSerial = std::max(nextSerial, signedList->serial + 1);
  }

  // Signs the list text exactly as given (no entries added).
  void publishSignedAsIs(const std::string& list) {
    writeFile(serverFolder / kListName, list);
    writeFile(serverFolder / (std::string(kListName) + ".sig"),
              *platform::ed25519Sign(list, keys.privateKey));
  }

  // The digest and size lines of file<index> with `content`, as the signing tool writes them.
  std::string entryLines(int index, const std::string& content) {
    const fs::path scratch = serverFolder / ".entry";
    writeFile(scratch, content);
    const std::string digest = platform::toHex(*platform::sha256File(scratch, content.size()));
    fs::remove(scratch);
    return Vdra::digestKey(index) + "=" + digest + "\n" + Vdra::sizeKey(index) + "=" +
           std::to_string(content.size()) + "\n";
  }

  // Replaces the list's signature by one of another key.
  void forgeListSignature() {
    const auto other = platform::ed25519Generate();
    writeFile(serverFolder / (std::string(kListName) + ".sig"),
              *platform::ed25519Sign(readFile(serverFolder / kListName), other->privateKey));
  }

  int run() { return Vdra::runUpdate(settings, desktop); }

  // The files the run asked for, besides the list.
  std::vector<std::string> fileRequests() const {
    std::vector<std::string> names;
    for (const auto& request : server.requests()) {
      const std::string& path = request.target;
      const std::string name = path.substr(path.rfind('/') + 1);
      if (name != kListName && name != std::string(kListName) + ".sig") names.push_back(name);
    }
    return names;
  }

  std::string installed(const std::string& relative) const { return readFile(root / relative); }
};

TEST_F(UpdateRun, NewerListReplacesFilesKeepsBackupsAndOffersTheRestart) {
  writeFile(root / "helper.dat", "helper 1");
  const std::string list = head() + "number=2\n" + kLocation + "file1=Vindara.exe\nfile2=helper.dat\n" +
                           "[files1]\nnumber=2\n" + kLocation +
                           "file1=readme.txt\nfile2=plug.so\nfilelocation2=plugins\n";
  publish(list, {{"Vindara.exe", "main 2"},
                 {"helper.dat", "helper 2"},
                 {"readme.txt", "readme 2"},
                 {"plug.so", "plugin 2"}});

  EXPECT_EQ(run(), 0);
  EXPECT_EQ(installed("vindara"), "main 2");
  struct stat info {};
  ::stat((root / "vindara").c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  EXPECT_EQ(Vdra::getFileVersion(root / "backup" / "vindara.OldExecutable.bak"), "1.0.2.9");
  EXPECT_EQ(installed("helper.dat"), "helper 2");
  EXPECT_EQ(installed("backup/helper.dat.OldExecutable.bak"), "helper 1");
  EXPECT_EQ(installed("readme.txt"), "readme 2");
  EXPECT_EQ(installed("plugins/plug.so"), "plugin 2");
  EXPECT_FALSE(fs::exists(root / "data" / "plug.so"));                  // staged, then moved
  EXPECT_EQ(installed(kListName), readFile(serverFolder / kListName));  // the local copy, signed
  EXPECT_EQ(Vdra::lastAppliedSerial(root), nextSerial - 1);
  EXPECT_EQ(dialogs.dialogsShown(), 1);
  EXPECT_EQ(dialogs.messages(), (decltype(dialogs.messages()){{"vindaraupdater", kLaterMessage}}));
}

struct NotNewerCase {
  Version installedVersion;
  const char* listVersion;
};

const NotNewerCase kNotNewerCases[] = {
    {{1, 0, 2, 9}, "1.0.2.9"},                         // equal
    {{1, 0, 2, 9}, "1.0.2.8"},                         // older
    {{1, 0, 2, 0}, "1.0.2"},                           // equal with a missing piece
    {{1, 0, 0, 0}, "1.0.0.0"},                         // installed reads "1.0"
    {{1, 0, 2, 9}, "1.0.x"},                           // invalid list version
    {{1, 0, 2, 9}, ""},        {{0, 0, 0, 0}, "9.9"},  // installed program without version
};

TEST_F(UpdateRun, ListThatIsNotNewerEndsTheRunUntouched) {
  for (const auto& c : kNotNewerCases) {
    copyWithVersion(fakeMainProgram(), root / "vindara", c.installedVersion);
    publish(head(c.listVersion) + "number=1\n" + kLocation + "file1=helper.dat\n" + kNoFiles1,
            {{"helper.dat", "x"}});
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(fileRequests().empty()) << c.listVersion;
    EXPECT_FALSE(fs::exists(root / "helper.dat")) << c.listVersion;
  }
  EXPECT_EQ(dialogs.dialogsShown(), 0);
  EXPECT_EQ(desktop.opened, 0);
}

TEST_F(UpdateRun, MissingMainProgramEndsTheRun) {
  fs::remove(root / "vindara");
  publish(head() + "number=0\n" + kLocation + kNoFiles1);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(dialogs.dialogsShown(), 0);
}

TEST_F(UpdateRun, InstallerListSendsTheUserToTheDownloadPage) {
  publish(head("1.0.2.10", "true") + "number=1\n" + kLocation + "file1=helper.dat\n" + kNoFiles1,
          {{"helper.dat", "x"}});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(dialogs.messages(),
            (decltype(dialogs.messages()){
                {"Updater", "There is a new version of vindara available at http://127.0.0.1:9/downloads"}}));
  EXPECT_EQ(dialogs.requests().at(0).icon, platform::ui::MessageIcon::Information);
  EXPECT_EQ(desktop.browserUrls, std::vector<std::string>{"http://127.0.0.1:9/downloads"});
  EXPECT_TRUE(fileRequests().empty());
  EXPECT_EQ(dialogs.dialogsShown(), 0);
}

TEST_F(UpdateRun, InstallerValueInAnotherCaseIsAFileUpdate) {
  publish(head("1.0.2.10", "True") + "number=1\n" + kLocation + "file1=helper.dat\n" + kNoFiles1,
          {{"helper.dat", "x"}});
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(desktop.browserUrls.empty());
  EXPECT_EQ(installed("helper.dat"), "x");
  EXPECT_EQ(dialogs.dialogsShown(), 1);
}

struct MissingKeyCase {
  const char* what;
  std::string list;
  std::vector<const char*> installedFiles;
};

TEST_F(UpdateRun, MissingKeyEndsTheRunWhereItIsNeeded) {
  const MissingKeyCase cases[] = {
      {"exe_version", "[files]\nmsi=false\nnumber=1\n" + kLocation + "file1=a\n" + kNoFiles1, {}},
      {"msi", "[files]\nexe_version=1.0.2.10\nnumber=1\n" + kLocation + "file1=a\n" + kNoFiles1, {}},
      {"files number", head() + kLocation + "file1=a\n" + kNoFiles1, {}},
      {"files location", head() + "number=1\nfile1=a\n" + kNoFiles1, {}},
      {"file2", head() + "number=2\n" + kLocation + "file1=a\n" + kNoFiles1, {"a"}},
      {"files1 number",
       head() + "number=1\n" + kLocation + "file1=a\n[files1]\n" + kLocation + "file1=b\n",
       {"a"}},
      {"files1 file2",
       head() + "number=1\n" + kLocation + "file1=a\n[files1]\nnumber=2\n" + kLocation + "file1=b\n",
       {"a", "b"}},
  };
  for (const auto& c : cases) {
    clearInstallRoot();
    copyWithVersion(fakeMainProgram(), root / "vindara", {1, 0, 2, 9});
    publish(c.list, {{"a", "a"}, {"b", "b"}});
    EXPECT_EQ(run(), 0) << c.what;
    for (const char* name : {"a", "b"}) {
      const bool expected = std::find(c.installedFiles.begin(), c.installedFiles.end(), std::string(name)) !=
                            c.installedFiles.end();
      EXPECT_EQ(fs::exists(root / name), expected) << c.what << ": " << name;
    }
  }
  EXPECT_EQ(dialogs.dialogsShown(), 0);
}

TEST_F(UpdateRun, FailedDownloadSkipsThatFile) {
  publish(head() + "number=2\n" + kLocation + "file1=absent\nfile2=b\n" + kNoFiles1,
          {{"absent", "x"}, {"b", "b"}});
  fs::remove(serverFolder / "absent");
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(fs::exists(root / "absent"));
  EXPECT_FALSE(fs::exists(root / "data" / "absent"));
  EXPECT_EQ(installed("b"), "b");
  EXPECT_EQ(dialogs.dialogsShown(), 1);  // the last download succeeded
}

TEST_F(UpdateRun, FailedLastDownloadWithholdsTheRestartDialog) {
  publish(head() + "number=1\n" + kLocation + "file1=b\n[files1]\nnumber=1\n" + kLocation + "file1=absent\n",
          {{"absent", "x"}, {"b", "b"}});
  fs::remove(serverFolder / "absent");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(installed("b"), "b");
  EXPECT_EQ(dialogs.dialogsShown(), 0);
}

TEST_F(UpdateRun, EmptySectionsStillOfferTheRestart) {
  publish(head() + "number=0\n" + kLocation + kNoFiles1);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(dialogs.dialogsShown(), 1);
}

TEST_F(UpdateRun, ListWithoutValidSignatureIsIgnored) {
  const std::string list = head() + "number=1\n" + kLocation + "file1=b\n" + kNoFiles1;
  for (const bool forged : {true, false}) {
    publish(list, {{"b", "b"}});
    if (forged) {
      forgeListSignature();
    } else {
      fs::remove(serverFolder / (std::string(kListName) + ".sig"));
    }
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(fs::exists(root / kListName));
    EXPECT_FALSE(fs::exists(root / "data" / kListName));
    EXPECT_TRUE(fileRequests().empty());
  }
  EXPECT_EQ(desktop.opened, 0);
}

TEST_F(UpdateRun, UnverifiedFileEndsTheFilesSection) {
  writeFile(root / "a", "a 1");
  publish(head() + "number=2\n" + kLocation + "file1=a\nfile2=b\n" + kNoFiles1, {{"a", "a 2"}, {"b", "b"}});
  writeFile(serverFolder / "a", "a 2 with something added");  // changed after signing
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(installed("a"), "a 1");
  EXPECT_FALSE(fs::exists(root / "data" / "a"));
  EXPECT_FALSE(fs::exists(root / "b"));
  EXPECT_EQ(dialogs.dialogsShown(), 0);
}

TEST_F(UpdateRun, UnverifiedFiles1FileIsSkipped) {
  publish(head() + "number=0\n" + kLocation + "[files1]\nnumber=2\n" + kLocation + "file1=a\nfile2=b\n",
          {{"a", "a"}, {"b", "b"}});
  writeFile(serverFolder / "a", "x");  // same size, other content
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(fs::exists(root / "a"));
  EXPECT_EQ(installed("b"), "b");
  EXPECT_EQ(dialogs.dialogsShown(), 1);
}

// A server (or anyone between it and the updater) that serves something else under a listed
// name: the first listed file is refused, so the run ends with nothing replaced; served right
// again, the same list is applied (a run cut short records no serial).
TEST_F(UpdateRun, FileThatDoesNotMatchItsEntryIsRefusedWithNothingReplaced) {
  const struct {
    const char* what;
    std::string served;
  } cases[] = {
      {"another signed file of the list", "b 2"},
      {"longer than its entry", "a 2 and more"},
      {"shorter than its entry", "a "},
      {"same size, other content", "A 2"},
  };
  const std::string list = head() + "number=2\n" + kLocation + "file1=a\nfile2=b\n" + kNoFiles1;
  for (const auto& c : cases) {
    clearInstallRoot();
    copyWithVersion(fakeMainProgram(), root / "vindara", {1, 0, 2, 9});
    writeFile(root / "a", "a 1");
    writeFile(root / "b", "b 1");
    publish(list, {{"a", "a 2"}, {"b", "b 2"}});
    writeFile(serverFolder / "a", c.served);
    EXPECT_EQ(run(), 0) << c.what;
    EXPECT_EQ(installed("a"), "a 1") << c.what;
    EXPECT_EQ(installed("b"), "b 1") << c.what;
    EXPECT_FALSE(fs::exists(root / "data" / "a")) << c.what;
    EXPECT_FALSE(fs::exists(root / "backup")) << c.what;
    EXPECT_EQ(Vdra::lastAppliedSerial(root), 0u) << c.what;

    writeFile(serverFolder / "a", "a 2");
    EXPECT_EQ(run(), 0) << c.what;
    EXPECT_EQ(installed("a"), "a 2") << c.what;
    EXPECT_EQ(installed("b"), "b 2") << c.what;
  }
  EXPECT_EQ(dialogs.dialogsShown(), 4);  // only the runs that applied the list
}

TEST_F(UpdateRun, ListNotNewerThanTheLastAppliedIsRefused) {
  writeFile(root / "a", "a 1");
  publish(head() + "number=1\n" + kLocation + "file1=a\n" + kNoFiles1, {{"a", "a 2"}}, 10);
  ASSERT_EQ(run(), 0);
  ASSERT_EQ(installed("a"), "a 2");
  ASSERT_EQ(Vdra::lastAppliedSerial(root), 10u);
  const std::string appliedList = installed(kListName);

  // Signed lists of the past (or the same list again) served with an even newer version.
  for (const std::uint64_t serial : {10, 9, 1}) {
    publish(head("1.0.2.11") + "number=1\n" + kLocation + "file1=a\n" + kNoFiles1, {{"a", "a 1"}}, serial);
    const std::size_t requested = fileRequests().size();
    EXPECT_EQ(run(), 0) << serial;
    EXPECT_EQ(fileRequests().size(), requested) << serial;
    EXPECT_EQ(installed("a"), "a 2") << serial;
    EXPECT_EQ(installed(kListName), appliedList) << serial;
    EXPECT_EQ(Vdra::lastAppliedSerial(root), 10u) << serial;
  }
  EXPECT_EQ(dialogs.dialogsShown(), 1);

  publish(head("1.0.2.11") + "number=1\n" + kLocation + "file1=a\n" + kNoFiles1, {{"a", "a 3"}}, 11);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(installed("a"), "a 3");
  EXPECT_EQ(Vdra::lastAppliedSerial(root), 11u);
}

// A signed list without the keys that bind its files or its age is refused as a whole.
TEST_F(UpdateRun, ListWithoutItsEntryKeysIsRefusedWithNothingReplaced) {
  const struct {
    const char* what;
    const char* droppedKey;  // the line starting with this is removed from the signed list
    const char* replacement;
  } cases[] = {
      {"no serial", "serial=", nullptr},
      {"serial not a number", "serial=", "serial=12x"},
      {"no digest of a files1 file", "sha256_1=", nullptr},
      {"no size of the second file", "size_2=", nullptr},
      {"digest too short", "sha256_2=", "sha256_2=abcd"},
      {"size not a number", "size_1=", "size_1=-3"},
  };
  const std::string list = head() + "number=2\n" + kLocation + "file1=a\nfile2=b\n" + "[files1]\nnumber=1\n" +
                           kLocation + "file1=c\n";
  for (const auto& c : cases) {
    clearInstallRoot();
    copyWithVersion(fakeMainProgram(), root / "vindara", {1, 0, 2, 9});
    writeFile(root / "a", "a 1");
    publish(list, {{"a", "a 2"}, {"b", "b 2"}, {"c", "c 2"}});
    // Remove the key from the right section: sha256_1 of files1 is its last one.
    std::string text = readFile(serverFolder / kListName);
    const bool last = std::string(c.droppedKey) == "sha256_1=";
    const std::size_t at = last ? text.rfind(std::string("\n") + c.droppedKey) + 1 : text.find(c.droppedKey);
    ASSERT_NE(at, std::string::npos) << c.what;
    const std::size_t end = text.find('\n', at) + 1;
    text.replace(at, end - at, c.replacement ? std::string(c.replacement) + "\n" : std::string());
    publishSignedAsIs(text);

    EXPECT_EQ(run(), 0) << c.what;
    EXPECT_EQ(installed("a"), "a 1") << c.what;
    EXPECT_FALSE(fs::exists(root / "b")) << c.what;
    EXPECT_FALSE(fs::exists(root / "c")) << c.what;
    EXPECT_FALSE(fs::exists(root / kListName)) << c.what;
    EXPECT_FALSE(fs::exists(root / "data" / kListName)) << c.what;
    EXPECT_TRUE(fileRequests().empty()) << c.what;
  }
  EXPECT_EQ(dialogs.dialogsShown(), 0);
}

// Installed from a package, the programs lie apart from the data: the main program is read,
// replaced and restarted in the program folder.
TEST_F(UpdateRun, ListedProgramIsPutInPlaceInTheProgramFolder) {
  testing_support::TempFolder programs{"vindara-programs"};
  settings.programFolder = programs.path();
  fs::remove(root / "vindara");
  copyWithVersion(fakeMainProgram(), programs / "vindara", {1, 0, 2, 9});
  copyWithVersion(fakeMainProgram(), serverFolder / "Vindara.exe", {1, 0, 2, 10});
  publish(head() + "number=2\n" + kLocation + "file1=Vindara.exe\nfile2=helper.dat\n" + kNoFiles1,
          {{"helper.dat", "helper"}});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(Vdra::getFileVersion(programs / "vindara"), "1.0.2.10");
  EXPECT_FALSE(fs::exists(root / "vindara"));
  EXPECT_EQ(Vdra::getFileVersion(root / "backup" / "vindara.OldExecutable.bak"), "1.0.2.9");
  EXPECT_EQ(installed("helper.dat"), "helper");
  EXPECT_EQ(dialogs.dialogsShown(), 1);
}

TEST_F(UpdateRun, NamesAndPlacesOutsideTheInstallRootAreRefused) {
  const fs::path outside = root.parent_path() / "escaped";
  struct Case {
    const char* what;
    std::string list;
    std::vector<const char*> installedFiles;
  };
  const Case cases[] = {
      // The signing tool refuses such a name: signed by hand.
      {"file name climbs",
       head() + "serial=1\nnumber=2\n" + kLocation + "file1=../escaped\n" + entryLines(1, "escaped") +
           "file2=b\n" + entryLines(2, "b") + kNoFiles1,
       {}},
      {"files location outside",
       head() + "number=1\nlocation=" + outside.string() + "/\nfile1=b\n" + kNoFiles1,
       {}},
      {"sub-folder climbs",
       head() + "number=0\n" + kLocation + "[files1]\nnumber=2\n" + kLocation +
           "file1=escaped\nfilelocation1=..\\..\nfile2=b\n",
       {"b"}},
      {"files1 location climbs",
       head() + "number=0\n" + kLocation +
           "[files1]\nnumber=1\nlocation=c:\\Program Files\\Vindara\\..\\\nfile1=b\n",
       {}},
  };
  for (const auto& c : cases) {
    clearInstallRoot();
    copyWithVersion(fakeMainProgram(), root / "vindara", {1, 0, 2, 9});
    if (c.list.find("serial=") != std::string::npos) {
      publishSignedAsIs(c.list);
    } else {
      publish(c.list, {{"b", "b"}, {"escaped", "escaped"}});
    }
    EXPECT_EQ(run(), 0) << c.what;
    EXPECT_FALSE(fs::exists(outside)) << c.what;
    EXPECT_FALSE(fs::exists(root.parent_path().parent_path() / "escaped")) << c.what;
    EXPECT_EQ(fs::exists(root / "b"), !c.installedFiles.empty()) << c.what;
  }
}

TEST_F(UpdateRun, ReplacementFailingHalfwayKeepsTheInstallAndEndsTheRun) {
  writeFile(root / "a", "a 1");
  publish(head() + "number=2\n" + kLocation + "file1=a\nfile2=b\n" + kNoFiles1, {{"a", "a 2"}, {"b", "b"}});
  // The move of the new file into place fails; all other moves work.
  settings.move = [this](const fs::path& from, const fs::path& to) {
    return from != root / "data" / "a" && Vdra::moveFile(from, to);
  };
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(installed("a"), "a 1");
  EXPECT_FALSE(fs::exists(root / "backup" / "a.OldExecutable.bak"));
  EXPECT_FALSE(fs::exists(root / "b"));
  EXPECT_EQ(fileRequests(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(dialogs.dialogsShown(), 0);
}

TEST_F(UpdateRun, WithoutADisplayTheDialogStepFailsWithTheInitialisationLine) {
  desktop.opens = false;
  for (const char* msi : {"false", "true"}) {
    publish(head("1.0.2.10", msi) + "number=0\n" + kLocation + kNoFiles1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(run(), 1) << msi;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Fatal Error: MFC initialization failed\n");
  }
  EXPECT_TRUE(desktop.browserUrls.empty());
  EXPECT_EQ(dialogs.dialogsShown(), 0);
}

// The program itself, built with a test key, where the toolkit cannot be given a display: the
// run needs its dialog only at the end, and then must fail cleanly instead of being ended by the
// toolkit.
struct UpdaterProgram : UpdateRun {
  // The private half of the key compiled into vindaraupdater-testkey (tests/Updater/CMakeLists.txt).
  static constexpr char kTestPrivateKey[] =
      "ac06f5d6d989442d3cece4910e6144745e4e58ea8e4f8347f841a72917f30273";
  testing_support::TempFolder work{"vindara-updater-program"};

  void SetUp() override {
    UpdateRun::SetUp();
    keys.privateKey = *platform::fromHex(kTestPrivateKey);
    // Installed beside the main program, where it looks for it.
    fs::copy_file(VINDARA_TESTKEY_UPDATER_PROGRAM, root / "vindaraupdater");
  }
  ProgramResult runUpdater(const std::vector<std::string>& display) {
    std::vector<std::string> environment = environmentWithout(
        {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "VDRA_UPDATE_BASE_URL"});
    environment.push_back("VDRA_UPDATE_BASE_URL=" + settings.baseUrl);
    environment.insert(environment.end(), display.begin(), display.end());
    return runProgram(root / "vindaraupdater", {}, work / "output", environment);
  }
};

TEST_F(UpdaterProgram, DialogWithoutAReachableDisplayEndsWithTheInitialisationLine) {
  const struct {
    const char* what;
    std::vector<std::string> display;
  } cases[] = {
      {"X display nobody serves", {"DISPLAY=:4242"}},
      {"X display over TCP nobody serves", {"DISPLAY=127.0.0.1:4242"}},
      {"toolkit told to use X", {"DISPLAY=:4242", "QT_QPA_PLATFORM=xcb"}},
      {"Wayland compositor that is not there",
       {"WAYLAND_DISPLAY=vindara-no-compositor", "XDG_SESSION_TYPE=wayland"}},
      {"no display at all", {}},
  };
  for (const auto& c : cases) {
    for (const char* msi : {"false", "true"}) {
      publish(head("1.0.2.10", msi) + "number=0\n" + kLocation + kNoFiles1);
      const ProgramResult result = runUpdater(c.display);
      EXPECT_EQ(result.exitCode, 1) << c.what << ", msi " << msi;
      EXPECT_EQ(result.output, "Fatal Error: MFC initialization failed\n") << c.what << ", msi " << msi;
    }
  }
}

TEST_F(UpdaterProgram, RunWithoutADialogNeedsNoDisplay) {
  publish(head("1.0.2.9") + "number=0\n" + kLocation + kNoFiles1);  // not newer
  const ProgramResult result = runUpdater({"DISPLAY=:4242"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(installed(kListName), readFile(serverFolder / kListName));  // the list was fetched
}

// The restart with the stand-in main program really running as the installed "vindara".
struct RestartRun : UpdateRun {
  int firstPid = 0;
  void SetUp() override {
    UpdateRun::SetUp();
    ASSERT_TRUE(platform::spawnDetached(root / "vindara", {}));
    const auto pids = waitForStarts(1);
    ASSERT_EQ(pids.size(), 1u);
    firstPid = pids[0];
    dialogs.answer = ScriptedDialogs::Answer::Restart;
  }
};

TEST_F(RestartRun, UpdatedMainProgramIsEndedAndStartedAgain) {
  const fs::path newMain = serverFolder / "Vindara.exe";
  copyWithVersion(fakeMainProgram(), newMain, {1, 0, 2, 10});
  publish(head() + "number=1\n" + kLocation + "file1=Vindara.exe\n" + kNoFiles1);

  EXPECT_EQ(run(), 0);
  const auto pids = waitForStarts(2);
  ASSERT_EQ(pids.size(), 2u);
  EXPECT_TRUE(processEnded(firstPid));
  EXPECT_TRUE(processRuns(pids[1]));
  EXPECT_EQ(Vdra::getFileVersion(root / "vindara"), "1.0.2.10");
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(RestartRun, FailedStartIsReported) {
  publish(head() + "number=0\n" + kLocation + kNoFiles1);
  ::chmod((root / "vindara").c_str(), 0644);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(processEnded(firstPid));
  EXPECT_EQ(dialogs.messages(),
            (decltype(dialogs.messages()){{"vindaraupdater", "vindara could not be restarted"}}));
}

TEST_F(UpdateRun, RestartWithoutARunningMainProgramStartsNothing) {
  dialogs.answer = ScriptedDialogs::Answer::Restart;
  publish(head() + "number=0\n" + kLocation + kNoFiles1);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(dialogs.dialogsShown(), 1);
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_TRUE(startedPids().empty());
}

}  // namespace
