#pragma once

#include <cstdint>

// Result codes of the component calls, with the desktop platform's numbers so that values
// written to logs or compared by peers mean the same. Success has the top bit clear.
namespace platform::com {

using HRESULT = std::int32_t;

constexpr HRESULT resultOf(std::uint32_t code) { return static_cast<HRESULT>(code); }
constexpr bool succeeded(HRESULT result) { return result >= 0; }
constexpr bool failed(HRESULT result) { return result < 0; }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;

inline constexpr HRESULT E_NOTIMPL = resultOf(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = resultOf(0x80004002);
inline constexpr HRESULT E_POINTER = resultOf(0x80004003);
inline constexpr HRESULT E_ABORT = resultOf(0x80004004);
inline constexpr HRESULT E_FAIL = resultOf(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = resultOf(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = resultOf(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = resultOf(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = resultOf(0x80070057);

inline constexpr HRESULT CLASS_E_NOAGGREGATION = resultOf(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = resultOf(0x80040111);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = resultOf(0x80040154);
inline constexpr HRESULT REGDB_E_WRITEREGDB = resultOf(0x80040151);
inline constexpr HRESULT SELFREG_E_TYPELIB = resultOf(0x80040200);
inline constexpr HRESULT SELFREG_E_CLASS = resultOf(0x80040201);

inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = resultOf(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = resultOf(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = resultOf(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = resultOf(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = resultOf(0x80020006);
inline constexpr HRESULT DISP_E_BADVARTYPE = resultOf(0x80020008);
inline constexpr HRESULT DISP_E_EXCEPTION = resultOf(0x80020009);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = resultOf(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = resultOf(0x8002000F);

// A system error number (errno) as a failure result, like the platform's wrapping of its own
// error numbers (facility 7).
constexpr HRESULT resultFromErrno(int error) {
  return error <= 0 ? E_FAIL : resultOf(0x80070000u | (static_cast<std::uint32_t>(error) & 0xFFFFu));
}

}  // namespace platform::com
