#include "plugin/explorer/detail/UIObj.h"

#include "platform/browser/HostServices.h"
#include "platform/browser/HtmlDocument.h"
#include "plugin/explorer/HTMLCtrl.h"
#include "plugin/help/HelpConfig.h"

namespace vdrabar {

namespace browser = platform::browser;
namespace com = platform::com;
using com::HRESULT;
using com::Variant;

HRESULT UIObj::GetIDsOfNames(const Guid& iid, std::span<const std::string_view> names,
                             com::DispId* ids) noexcept {
  return interfaceInfo(IUIObj::kIid).idsOfNames(iid, names, ids);
}

HRESULT UIObj::Invoke(com::DispId id, const Guid& iid, std::uint16_t kind, std::span<const Variant> args,
                      Variant* result) noexcept {
  if (const HRESULT checked = interfaceInfo(IUIObj::kIid).checkInvoke(id, iid, kind, args.size(), nullptr);
      com::failed(checked)) {
    return checked;
  }
  if (result) *result = Variant();
  if (!owner_) return com::S_OK;
  try {
    switch (id) {
      case kDispSendTmpl:
        owner_->sendTemplate(args[0].text());
        break;
      case kDispMaindoc:
        if (result) {
          // The host's document answers IDispatch where it is scriptable; otherwise empty.
          com::ComPtr<browser::IHtmlDocument> document = owner_->barPageDocument();
          if (com::ComPtr<com::IDispatch> scriptable = document.as<com::IDispatch>())
            *result = Variant(scriptable);
        }
        break;
      case kDispScriptError:
        if (result) *result = Variant(static_cast<std::int32_t>(owner_->scriptError() ? 1 : 0));
        break;
      case kDispMapPage:
        mapPage();
        break;
      case kDispUnmapPage:
        owner_->unmapPage();
        break;
      case kDispEndDrag:
        owner_->endDrag(args[0].text());
        break;
      case kDispConnectToCore:
        if (result) *result = Variant(static_cast<std::int32_t>(owner_->connected() ? 1 : 0));
        break;
      case kDispConnectCore:
        owner_->connectCore();
        break;
      case kDispSearchVindara:
        owner_->sendSearch(args[0].text(), args[1].toInt32());
        break;
      default:
        break;
    }
  } catch (...) {
    // A failure here (memory) must not reach the page's script engine as an exception.
  }
  return com::S_OK;
}

void UIObj::mapPage() {
  owner_->mapPage();
  com::ComPtr<browser::IHostServices> services = owner_->hostServices();
  if (!services) return;
  offerHelp("captureVal", [&] { return showCaptureHelp(*services); });
}

}  // namespace vdrabar
