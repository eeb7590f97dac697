#include "Ui/options/detail/VdraOtherOptions.h"

#include "Ui/account/VdraAccountDialogs.h"
#include "Ui/options/detail/VdraAutostartEntry.h"
#include "platform/core/Paths.h"

using namespace platform::ui;

void VdraOtherOptions::OnInitPage() {
  startupGroup_.create(this, -1, units(7, 4, 316, 28), "Startup Options");
  startup_.create(this, kStartup, units(16, 15, 290, 12), "Start vindara upon windows launch");
  proxyGroup_.create(this, -1, units(7, 36, 316, 118), "Proxy Options");
  direct_.create(this, kDirect, units(16, 48, 290, 12), "Direct connection to the internet");
  autoDetect_.create(this, kAutoDetect, units(16, 62, 290, 12),
                     "Auto-detect proxy settings for this network");
  manual_.create(this, kManual, units(16, 76, 290, 12), "Manual proxy configuration");
  hostLabel_.create(this, -1, units(28, 92, 44, 10), "HTTP proxy:");
  host_.create(this, kProxyHost, units(74, 90, 140, 13));
  portLabel_.create(this, -1, units(222, 92, 20, 10), "Port:");
  port_.create(this, kProxyPort, units(244, 90, 50, 13));
  autoConfig_.create(this, kAutoConfig, units(16, 108, 290, 12), "Automatic proxy configuration URL:");
  autoConfigUrl_.create(this, kAutoConfigUrl, units(28, 122, 266, 13));
  test_.create(this, kTest, units(120, 138, 100, 14), "Test proxy connection");
  save_.create(this, kSave, units(226, 138, 68, 14), "Save");
  // What is typed here is kept only by "Save": Enter saves it rather than closing the options
  // without it.
  for (Edit* edit : {&host_, &port_, &autoConfigUrl_}) edit->setEnterButton(kSave);

  startup_.setCheck(VdraAutostartEntry::exists() ? 1 : 0);
  proxy_ = std::make_unique<VdraProxyOptions>(services_);
  const ProxyPageState state = proxy_->state();
  for (RadioButton* radio : {&direct_, &autoDetect_, &manual_, &autoConfig_}) radio->setCheck(0);
  switch (state.choice) {
    case ProxyChoice::Direct:
      direct_.setCheck(1);
      host_.setEnabled(false);
      port_.setEnabled(false);
      break;
    case ProxyChoice::AutoDetect:
      autoDetect_.setCheck(1);
      break;
    case ProxyChoice::Manual:
      manual_.setCheck(1);
      host_.setEnabled(true);
      port_.setEnabled(true);
      host_.setText(state.server);
      port_.setText(state.port);
      break;
    case ProxyChoice::AutoConfigUrl:
      autoConfig_.setCheck(1);
      autoConfigUrl_.setText(state.autoUrl);
      break;
    case ProxyChoice::None:
      break;
  }
}

bool VdraOtherOptions::onCommand(int id, int code, Window* source) {
  if (code == notify::kClicked) {
    switch (id) {
      case kStartup:
        OnStartup();
        return true;
      case kDirect:
        OnDirect();
        return true;
      case kAutoDetect:
        OnAutoDetect();
        return true;
      case kManual:
        OnManual();
        return true;
      case kAutoConfig:
        OnAutoConfig();
        return true;
      case kSave:
        OnSave();
        return true;
      case kTest:
        OnTest();
        return true;
      default:
        break;
    }
  }
  return VdraOptionsPage::onCommand(id, code, source);
}

ProxyChoice VdraOtherOptions::choice() const {
  return static_cast<ProxyChoice>(checkedIndex({&direct_, &autoDetect_, &manual_, &autoConfig_}));
}

void VdraOtherOptions::enableEdits(bool host, bool url) {
  host_.setEnabled(host);
  port_.setEnabled(host);
  autoConfigUrl_.setEnabled(url);
}

void VdraOtherOptions::OnStartup() {
  // Failures are not reported: the box shows what the user asked for.
  if (startup_.getCheck() != 1) {
    VdraAutostartEntry::remove();
    return;
  }
  // The entry names the installed program by its absolute path; without the running program's
  // folder there is no such path to give.
  const std::filesystem::path program = platform::siblingProgram(platform::kMainProgramName);
  if (program.is_absolute()) VdraAutostartEntry::create(program);
}

void VdraOtherOptions::OnDirect() {
  enableEdits(false, false);
  proxy_->chooseDirect();
}

void VdraOtherOptions::OnAutoDetect() {
  enableEdits(false, false);
  if (const std::string message = proxy_->chooseAutoDetect(); !message.empty()) tell(message);
}

void VdraOtherOptions::OnManual() { enableEdits(true, false); }

void VdraOtherOptions::OnAutoConfig() { enableEdits(false, true); }

void VdraOtherOptions::OnSave() {
  const std::string refusal = proxy_->save(choice(), host_.text(), port_.text(), autoConfigUrl_.text());
  if (!refusal.empty()) tell(refusal);
}

void VdraOtherOptions::OnTest() {
  const auto outcome = proxy_->test(choice(), host_.text(), port_.text(), autoConfigUrl_.text());
  if (!outcome.refusal.empty()) {
    tell(outcome.refusal);
    return;
  }
  if (outcome.message) {
    VdraSimpleMessageBox box(*outcome.message, this);
    if (box.doModal() == result::kOk) {
      // The settings made for the test stay: they are what applying the file gives.
      raise();
      return;
    }
  }
  proxy_->apply();
}
