#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com/Dispatch.h"

// A component library's type information as a constant table: its interfaces with their
// dispatch members, its classes, and the library's own id, version and help string. Names
// resolve without regard to letter case, as scripts expect. Read-only; any thread.
namespace platform::com {

struct MemberInfo {
  std::string_view name;
  DispId id;
  std::uint16_t kind;      // kInvokeMethod or kInvokePropertyGet
  unsigned argumentCount;  // required arguments
};

struct InterfaceInfo {
  std::string_view name;
  Guid iid;
  std::string_view helpString;
  std::span<const MemberInfo> members;

  const MemberInfo* find(DispId id) const;
  // The member named `name` in any letter case; null when none is.
  const MemberInfo* find(std::string_view name) const;

  // IDispatch::GetIDsOfNames over this interface's members.
  HRESULT idsOfNames(const Guid& iid, std::span<const std::string_view> names, DispId* ids) const;

  // The checks of IDispatch::Invoke that come before the member runs: the null interface id
  // (DISP_E_UNKNOWNINTERFACE), a known id called the way it is declared
  // (DISP_E_MEMBERNOTFOUND) and enough arguments (DISP_E_PARAMNOTOPTIONAL; more than
  // declared: DISP_E_BADPARAMCOUNT). Stores the member in *member on S_OK.
  HRESULT checkInvoke(DispId id, const Guid& iid, std::uint16_t kind, std::size_t argumentCount,
                      const MemberInfo** member) const;
};

struct ClassInfo {
  std::string_view name;
  Guid clsid;
  std::string_view helpString;
};

struct TypeLibraryInfo {
  std::string_view name;
  Guid libid;
  std::uint16_t majorVersion;
  std::uint16_t minorVersion;
  std::string_view helpString;
  std::span<const InterfaceInfo> interfaces;
  std::span<const ClassInfo> classes;

  const InterfaceInfo* findInterface(const Guid& iid) const;
  const InterfaceInfo* findInterface(std::string_view name) const;
  const ClassInfo* findClass(std::string_view name) const;
};

// ASCII letter case folded; the names of type information are ASCII.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform::com
