#include "platform/com/TypeLibrary.h"

#include <algorithm>

namespace platform::com {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
         });
}

const MemberInfo* InterfaceInfo::find(DispId id) const {
  for (const MemberInfo& member : members) {
    if (member.id == id) return &member;
  }
  return nullptr;
}

const MemberInfo* InterfaceInfo::find(std::string_view memberName) const {
  for (const MemberInfo& member : members) {
    if (equalsIgnoringCase(member.name, memberName)) return &member;
  }
  return nullptr;
}

HRESULT InterfaceInfo::idsOfNames(const Guid& callIid, std::span<const std::string_view> names,
                                  DispId* ids) const {
  if (callIid != kNullGuid) return DISP_E_UNKNOWNINTERFACE;
  if (names.empty()) return S_OK;
  if (!ids) return E_POINTER;
  // Only the member name is resolved; named arguments are not part of this layer.
  const MemberInfo* member = find(names[0]);
  for (std::size_t i = 0; i < names.size(); ++i) ids[i] = kDispIdUnknown;
  if (!member || names.size() > 1) {
    if (member) ids[0] = member->id;
    return DISP_E_UNKNOWNNAME;
  }
  ids[0] = member->id;
  return S_OK;
}

HRESULT InterfaceInfo::checkInvoke(DispId id, const Guid& callIid, std::uint16_t kind,
                                   std::size_t argumentCount, const MemberInfo** out) const {
  if (callIid != kNullGuid) return DISP_E_UNKNOWNINTERFACE;
  const MemberInfo* member = find(id);
  if (!member || (member->kind & kind) == 0) return DISP_E_MEMBERNOTFOUND;
  if (argumentCount < member->argumentCount) return DISP_E_PARAMNOTOPTIONAL;
  if (argumentCount > member->argumentCount) return DISP_E_BADPARAMCOUNT;
  if (out) *out = member;
  return S_OK;
}

const InterfaceInfo* TypeLibraryInfo::findInterface(const Guid& iid) const {
  for (const InterfaceInfo& info : interfaces) {
    if (info.iid == iid) return &info;
  }
  return nullptr;
}

const InterfaceInfo* TypeLibraryInfo::findInterface(std::string_view interfaceName) const {
  for (const InterfaceInfo& info : interfaces) {
    if (equalsIgnoringCase(info.name, interfaceName)) return &info;
  }
  return nullptr;
}

const ClassInfo* TypeLibraryInfo::findClass(std::string_view className) const {
  for (const ClassInfo& info : classes) {
    if (equalsIgnoringCase(info.name, className)) return &info;
  }
  return nullptr;
}

}  // namespace platform::com
