// The two help dialogs as plain modal dialogs of the host: the text, the check box and OK.
#include "plugin/HelpDialogs.h"

#include <string>

#include "platform/com/Object.h"

namespace vdrabar {
namespace {

namespace browser = platform::browser;
namespace com = platform::com;
using Kind = browser::DialogControlKind;

constexpr char kCaption[] = "vindara Help Message";
constexpr char kFont[] = "Verdana";
constexpr char kDontShowAgain[] = "Don't show this message again";

// Control ids of the two layouts.
constexpr int kSimpleText = 202;
constexpr int kSimpleBox = 201;
constexpr int kCaptureText = 205;
constexpr int kCapturePicture = 204;
constexpr int kCaptureBox = 203;

constexpr char kCaptureHints[] =
    "Please SINGLE-click on the highlighted text that you wish to select\n"
    "Drop it in the relevant box by moving the mouse over the empty space and SINGLE-clicking once again\n"
    "ONLY ITEM, PRICE AND TAGS ARE REQUIRED FIELDS\n"
    "Clicking on the SAVE button will save your content and return you to browsing\n"
    "Clicking on the RESET button will discard the information and return you to browsing";

// Nothing to prepare and nothing painted of its own: the host shows each control's text.
class PlainHelp final : public com::Object<browser::IDialogHandler> {
 public:
  com::HRESULT OnInitDialog(browser::IDialogSite*) noexcept override { return com::S_OK; }
  void OnPaint(int, platform::ui::DrawContext&, const browser::Rect&) noexcept override {}
};

HelpAnswer run(browser::IHostServices& host, const browser::DialogTemplate& dialog) {
  com::ComPtr<PlainHelp> handler = com::Object<browser::IDialogHandler>::create<PlainHelp>();
  browser::DialogResult result;
  if (!handler || com::failed(host.RunDialog(0, dialog, handler.get(), &result)))
    return HelpAnswer::ShowAgain;
  return result.closedWith == browser::kIdOk && result.boxChecked ? HelpAnswer::DontShowAgain
                                                                  : HelpAnswer::ShowAgain;
}

}  // namespace

HelpAnswer showSimpleHelp(browser::IHostServices& host, std::string_view text, std::string_view boxCaption) {
  const browser::DialogTemplate dialog{
      kCaption,
      kFont,
      8,
      {219, 125},
      {{Kind::PushButton, browser::kIdOk, "OK", {85, 86, 135, 100}},
       {Kind::PaintedArea, kSimpleText, std::string(text), {8, 8, 212, 78}},
       {Kind::CheckBox, kSimpleBox, std::string(boxCaption), {8, 108, 217, 118}}}};
  return run(host, dialog);
}

HelpAnswer showCaptureHelp(browser::IHostServices& host) {
  const browser::DialogTemplate dialog{kCaption,
                                       kFont,
                                       8,
                                       {292, 350},
                                       {{Kind::PushButton, browser::kIdOk, "OK", {121, 306, 171, 320}},
                                        {Kind::PaintedArea, kCaptureText, kCaptureHints, {8, 8, 284, 82}},
                                        {Kind::PictureArea, kCapturePicture, "", {8, 82, 284, 298}},
                                        {Kind::CheckBox, kCaptureBox, kDontShowAgain, {8, 328, 122, 338}}}};
  return run(host, dialog);
}

}  // namespace vdrabar
