#include "Updater/detail/VdraUpdaterDesktop.h"

#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DisplayProbe.h"

namespace Vdra {
namespace {

class WindowLayerDesktop final : public UpdaterDesktop {
 public:
  bool open() override {
    if (application_) return true;
    if (!platform::ui::displayAvailable()) return false;
    application_ = std::make_unique<platform::ui::Application>(argc_, argv_);
    return true;
  }

  bool openInBrowser(const std::string& url) override { return platform::ui::openWithDesktop(url); }

 private:
  // The application keeps references to both for its whole life.
  int argc_ = 1;
  char name_[16] = "vindaraupdater";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<platform::ui::Application> application_;
};

}  // namespace

std::unique_ptr<UpdaterDesktop> makeUpdaterDesktop() { return std::make_unique<WindowLayerDesktop>(); }

}  // namespace Vdra
