#pragma once

#include "platform/com/Dispatch.h"
#include "platform/com/TypeLibrary.h"

// The plug-in's type library IEVDRABARLib: its interfaces, classes and their identifiers.
// Constant tables; any thread.
namespace vdrabar {

using platform::com::Guid;
using platform::com::guidOf;

inline constexpr Guid kLibId = guidOf("{C7E5B3A1-9F26-4D48-A1B3-6F4D2C8E7A95}");

inline constexpr Guid kClsidHTMLCtrl = guidOf("{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31}");
inline constexpr Guid kClsidBHOObj = guidOf("{9D4C1A73-5E28-4B6F-8C19-7A3E5D2B9F04}");
inline constexpr Guid kClsidUIObj = guidOf("{6B2E4D90-1C37-4F8A-B5D4-2E9A7C3F6B12}");

// The bar's text form, as the helper object hands it to the browser.
inline constexpr char kClsidHTMLCtrlText[] = "{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31}";

// Vertical explorer bars, the one component category the bar implements.
inline constexpr Guid kCatIdVerticalBars = guidOf("{00021493-0000-0000-C000-000000000046}");

// The dual interfaces of the three classes; IHTMLCtrl and IBHOObj have no members of their own.
class IHTMLCtrl : public platform::com::IDispatch {
 public:
  static constexpr Guid kIid = guidOf("{5B81E2A7-0C64-4D93-8E1F-47A3D90C6E52}");
  using Parent = platform::com::IDispatch;

 protected:
  ~IHTMLCtrl() = default;
};

class IUIObj : public platform::com::IDispatch {
 public:
  static constexpr Guid kIid = guidOf("{8C3F0D65-B2A1-4E77-9D40-1F6B83E2A9C7}");
  using Parent = platform::com::IDispatch;

 protected:
  ~IUIObj() = default;
};

class IBHOObj : public platform::com::IDispatch {
 public:
  static constexpr Guid kIid = guidOf("{E61A94B3-7D28-4C05-A3B6-90F2D54C1B88}");
  using Parent = platform::com::IDispatch;

 protected:
  ~IBHOObj() = default;
};

// The dispatch ids of IUIObj's members.
enum UIObjDispId : platform::com::DispId {
  kDispSendTmpl = 1,
  kDispMaindoc = 2,
  kDispScriptError = 3,
  kDispMapPage = 4,
  kDispUnmapPage = 5,
  kDispEndDrag = 6,
  kDispConnectToCore = 7,
  kDispConnectCore = 8,
  kDispSearchVindara = 9,
};

const platform::com::TypeLibraryInfo& typeLibrary();
const platform::com::InterfaceInfo& interfaceInfo(const Guid& iid);  // one of the three

}  // namespace vdrabar
