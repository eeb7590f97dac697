#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "Ui/options/detail/VdraOptionsPage.h"
#include "Ui/options/VdraProxyOptions.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/Static.h"

// "Startup/Proxy": the autostart entry (VdraAutostartEntry) and the connection choice with its
// proxy (proxy_config.ini, through VdraProxyOptions). Choosing direct or auto-detect saves at
// once; the manual proxy and the automatic configuration address are saved by "Save" or
// "Test proxy connection".
class VdraOtherOptions : public VdraOptionsPage {
 public:
  static constexpr int kStartup = 1082;
  static constexpr int kDirect = 1083;
  static constexpr int kAutoDetect = 1084;
  static constexpr int kManual = 1085;
  static constexpr int kProxyHost = 1079;
  static constexpr int kProxyPort = 1086;
  static constexpr int kAutoConfig = 1089;
  static constexpr int kAutoConfigUrl = 1090;
  static constexpr int kTest = 1112;
  static constexpr int kSave = 1113;

  explicit VdraOtherOptions(VdraProxyServices services) : services_(std::move(services)) {}

  void OnInitPage() override;

 protected:
  bool onCommand(int id, int code, platform::ui::Window* source) override;

 private:
  void OnStartup();
  void OnDirect();
  void OnAutoDetect();
  void OnManual();
  void OnAutoConfig();
  void OnSave();
  void OnTest();
  ProxyChoice choice() const;
  void enableEdits(bool host, bool url);

  VdraProxyServices services_;
  std::unique_ptr<VdraProxyOptions> proxy_;
  platform::ui::GroupBox startupGroup_;
  platform::ui::CheckBox startup_;
  platform::ui::GroupBox proxyGroup_;
  platform::ui::RadioButton direct_;
  platform::ui::RadioButton autoDetect_;
  platform::ui::RadioButton manual_;
  platform::ui::Static hostLabel_;
  platform::ui::Edit host_;
  platform::ui::Static portLabel_;
  platform::ui::Edit port_;
  platform::ui::RadioButton autoConfig_;
  platform::ui::Edit autoConfigUrl_;
  platform::ui::Button test_;
  platform::ui::Button save_;
};
