// Stands in for the installed main program in the updater's tests: notes its process id in
// started.log under the install root, then waits until it is ended.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

int main() {
  const char* root = std::getenv("VINDARA_HOME");
  if (root == nullptr) return 1;
  {
    std::ofstream log(std::string(root) + "/started.log", std::ios::app);
    log << ::getpid() << "\n";
  }
  for (;;) ::pause();
}
