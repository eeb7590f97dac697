#include "plugin/module/TypeLib.h"

namespace vdrabar {
namespace {

using platform::com::ClassInfo;
using platform::com::InterfaceInfo;
using platform::com::kInvokeMethod;
using platform::com::kInvokePropertyGet;
using platform::com::MemberInfo;

constexpr MemberInfo kUIObjMembers[] = {
    {"SendTmpl", kDispSendTmpl, kInvokeMethod, 1},
    {"maindoc", kDispMaindoc, kInvokePropertyGet, 0},
    {"scriptError", kDispScriptError, kInvokePropertyGet, 0},
    {"map_page", kDispMapPage, kInvokeMethod, 0},
    {"unmap_page", kDispUnmapPage, kInvokeMethod, 0},
    {"end_drag", kDispEndDrag, kInvokeMethod, 1},
    {"connectToCore", kDispConnectToCore, kInvokePropertyGet, 0},
    {"connectCore", kDispConnectCore, kInvokeMethod, 0},
    {"SearchVindara", kDispSearchVindara, kInvokeMethod, 2},
};

constexpr InterfaceInfo kInterfaces[] = {
    {"IHTMLCtrl", IHTMLCtrl::kIid, "IHTMLCtrl Interface", {}},
    {"IUIObj", IUIObj::kIid, "IUIObj Interface", kUIObjMembers},
    {"IBHOObj", IBHOObj::kIid, "IBHOObj Interface", {}},
};

constexpr ClassInfo kClasses[] = {
    {"HTMLCtrl", kClsidHTMLCtrl, "HTMLCtrl Class"},
    {"UIObj", kClsidUIObj, "UIObj Class"},
    {"BHOObj", kClsidBHOObj, "BHOObj Class"},
};

constexpr platform::com::TypeLibraryInfo kLibrary{"IEVDRABARLib", kLibId,  1, 0, "IEVdraBar 1.0 Type Library",
                                                  kInterfaces,    kClasses};

}  // namespace

const platform::com::TypeLibraryInfo& typeLibrary() { return kLibrary; }

const InterfaceInfo& interfaceInfo(const Guid& iid) {
  const InterfaceInfo* info = kLibrary.findInterface(iid);
  return info ? *info : kInterfaces[0];
}

}  // namespace vdrabar
