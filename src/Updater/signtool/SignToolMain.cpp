// vindara-signtool: the release side of updates.
//
//   vindara-signtool keygen <key file> [--passphrase-file <file>]
//       makes a signing key, stores it enciphered under a passphrase in <key file> (which must
//       not exist) and prints the public key for the build setting VDRA_UPDATE_PUBLIC_KEY.
//   vindara-signtool sign <key file> <folder> [--serial <n>] [--passphrase-file <file>]
//       completes the update folder's list with the digest and size of every file it names and
//       a serial (by default the current time in seconds, always above the list's old serial),
//       and writes the list's signature beside it.
//
// The passphrase is read from the terminal without echo, or from the first line of the file
// given with --passphrase-file (for scripted releases).
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Updater/VdraUpdateList.h"
#include "Updater/signtool/VdraSignFolder.h"
#include "platform/crypto/Ed25519.h"

namespace {

int usage() {
  std::cerr << "usage: vindara-signtool keygen <key file> [--passphrase-file <file>]\n"
               "       vindara-signtool sign <key file> <folder> [--serial <n>] [--passphrase-file <file>]\n";
  return 2;
}

std::optional<std::string> passphraseFromTerminal(const char* prompt) {
  std::cerr << prompt << std::flush;
  termios saved{};
  const bool terminal = ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string line;
  const bool ok = static_cast<bool>(std::getline(std::cin, line));
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::cerr << "\n";
  }
  if (!ok) return std::nullopt;
  return line;
}

std::optional<std::string> passphrase(const std::optional<std::string>& file) {
  if (!file) return passphraseFromTerminal("passphrase: ");
  std::ifstream in(*file);
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  std::optional<std::string> passphraseFile;
  std::optional<std::uint64_t> serial;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--passphrase-file" && i + 1 < argc) {
      passphraseFile = argv[++i];
    } else if (argument == "--serial" && i + 1 < argc) {
      serial = Vdra::parseDecimal(argv[++i]);
      if (!serial) return usage();
    } else {
      arguments.push_back(argument);
    }
  }
  if (arguments.empty()) return usage();

  if (arguments[0] == "keygen" && arguments.size() == 2) {
    const auto secret = passphrase(passphraseFile);
    if (!secret || secret->empty()) {
      std::cerr << "vindara-signtool: a passphrase is required\n";
      return 1;
    }
    const auto keys = platform::ed25519Generate();
    if (!keys || !platform::writeEncryptedPrivateKey(arguments[1], keys->privateKey, *secret)) {
      std::cerr << "vindara-signtool: cannot create the key file " << arguments[1]
                << " (it must not exist)\n";
      return 1;
    }
    std::cout << platform::toHex(keys->publicKey) << "\n";
    return 0;
  }

  if (arguments[0] == "sign" && arguments.size() == 3) {
    const auto secret = passphrase(passphraseFile);
    const auto key = secret ? platform::readEncryptedPrivateKey(arguments[1], *secret) : std::nullopt;
    if (!key) {
      std::cerr << "vindara-signtool: cannot read the key (wrong passphrase?)\n";
      return 1;
    }
    std::string error;
    const auto list = Vdra::signUpdateFolder(arguments[2], *key, serial, error);
    if (!list) {
      std::cerr << "vindara-signtool: " << error << "\n";
      return 1;
    }
    std::cout << "signed the list of " << list->files << " files with serial " << list->serial << "\n";
    return 0;
  }
  return usage();
}
