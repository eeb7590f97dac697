#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/com/Object.h"
#include "platform/com/TypeLibrary.h"

namespace platform::com {
namespace {

constexpr MemberInfo kMembers[] = {
    {"Greet", 1, kInvokeMethod, 2},
    {"count", 2, kInvokePropertyGet, 0},
    {"Self", 3, kInvokePropertyGet, 0},
};
constexpr InterfaceInfo kGreeter{"IGreeter", guidOf("{0F0F0F0F-1111-2222-3333-444444444444}"),
                                 "IGreeter Interface", kMembers};

// A dispatch object whose members are described by kGreeter: Greet(text, times) gives the
// text repeated, count how often Greet ran, Self the object itself.
class Greeter final : public Object<IDispatch> {
 public:
  HRESULT GetIDsOfNames(const Guid& iid, std::span<const std::string_view> names,
                        DispId* ids) noexcept override {
    return kGreeter.idsOfNames(iid, names, ids);
  }
  HRESULT Invoke(DispId id, const Guid& iid, std::uint16_t kind, std::span<const Variant> args,
                 Variant* result) noexcept override {
    const HRESULT checked = kGreeter.checkInvoke(id, iid, kind, args.size(), nullptr);
    if (failed(checked)) return checked;
    Variant value;
    switch (id) {
      case 1: {
        if (args[0].type() != Variant::Type::Text || args[1].type() != Variant::Type::Int32) {
          return DISP_E_TYPEMISMATCH;
        }
        std::string text;
        for (int i = 0; i < args[1].toInt32(); ++i) text += args[0].text();
        value = Variant(std::move(text));
        ++count_;
        break;
      }
      case 2:
        value = Variant(count_);
        break;
      case 3:
        value = Variant(ComPtr<IDispatch>(this));
        break;
    }
    if (result) *result = std::move(value);
    return S_OK;
  }

 private:
  friend class Object<IDispatch>;
  Greeter() = default;
  std::int32_t count_ = 0;
};

TEST(Dispatch, NamesResolveWithoutRegardToCase) {
  struct Case {
    std::string_view name;
    HRESULT result;
    DispId id;
  };
  const Case kCases[] = {
      {"Greet", S_OK, 1},
      {"greet", S_OK, 1},
      {"GREET", S_OK, 1},
      {"Count", S_OK, 2},
      {"Greets", DISP_E_UNKNOWNNAME, kDispIdUnknown},
      {"", DISP_E_UNKNOWNNAME, kDispIdUnknown},
  };
  auto greeter = Object<IDispatch>::create<Greeter>();
  for (const Case& c : kCases) {
    DispId id = 77;
    const std::string_view names[] = {c.name};
    EXPECT_EQ(greeter->GetIDsOfNames(kNullGuid, names, &id), c.result) << c.name;
    EXPECT_EQ(id, c.id) << c.name;
  }
  DispId id = 0;
  const std::string_view names[] = {"greet"};
  EXPECT_EQ(greeter->GetIDsOfNames(kGreeter.iid, names, &id), DISP_E_UNKNOWNINTERFACE);
}

TEST(Dispatch, InvokeByIdCarriesVariantsBothWays) {
  auto greeter = Object<IDispatch>::create<Greeter>();
  const std::array<Variant, 2> args = {Variant("h\xC3\xA9"), Variant(std::int32_t{3})};
  Variant result;
  ASSERT_EQ(greeter->Invoke(1, kNullGuid, kInvokeMethod | kInvokePropertyGet, args, &result), S_OK);
  EXPECT_EQ(result.type(), Variant::Type::Text);
  EXPECT_EQ(result.text(), "h\xC3\xA9h\xC3\xA9h\xC3\xA9");

  ASSERT_EQ(greeter->Invoke(2, kNullGuid, kInvokePropertyGet, {}, &result), S_OK);
  EXPECT_EQ(result.toInt32(), 1);
  EXPECT_FALSE(result.toBool(false));  // another type reads as the fallback

  ASSERT_EQ(greeter->Invoke(3, kNullGuid, kInvokePropertyGet, {}, &result), S_OK);
  EXPECT_EQ(result.type(), Variant::Type::Dispatch);
  EXPECT_EQ(result.dispatch(), greeter.get());
  EXPECT_EQ(greeter->AddRef(), 3u);  // the result holds a reference
  greeter->Release();
  result = Variant();
  EXPECT_EQ(greeter->AddRef(), 2u);
  greeter->Release();
}

TEST(Dispatch, InvokeChecksComeBeforeTheMember) {
  struct Case {
    const char* what;
    DispId id;
    Guid iid;
    std::uint16_t kind;
    std::size_t argc;
    HRESULT result;
  };
  const Case kCases[] = {
      {"interface id not null", 1, kGreeter.iid, kInvokeMethod, 2, DISP_E_UNKNOWNINTERFACE},
      {"unknown id", 9, kNullGuid, kInvokeMethod, 0, DISP_E_MEMBERNOTFOUND},
      {"method read as a property", 1, kNullGuid, kInvokePropertyGet, 2, DISP_E_MEMBERNOTFOUND},
      {"property called as a method", 2, kNullGuid, kInvokeMethod, 0, DISP_E_MEMBERNOTFOUND},
      {"argument missing", 1, kNullGuid, kInvokeMethod, 1, DISP_E_PARAMNOTOPTIONAL},
      {"argument too many", 2, kNullGuid, kInvokePropertyGet, 1, DISP_E_BADPARAMCOUNT},
      {"wrong argument type", 1, kNullGuid, kInvokeMethod, 2, DISP_E_TYPEMISMATCH},
  };
  auto greeter = Object<IDispatch>::create<Greeter>();
  const std::array<Variant, 2> args = {Variant(true), Variant()};
  for (const Case& c : kCases) {
    Variant result;
    EXPECT_EQ(greeter->Invoke(c.id, c.iid, c.kind, std::span(args).first(c.argc), &result), c.result)
        << c.what;
    EXPECT_TRUE(result.isEmpty()) << c.what;
  }
}

TEST(Variant, EachTypeReadsItsOwnValue) {
  EXPECT_EQ(Variant().type(), Variant::Type::Empty);
  EXPECT_EQ(Variant(true).type(), Variant::Type::Boolean);
  EXPECT_TRUE(Variant(true).toBool());
  EXPECT_EQ(Variant(std::int32_t{-5}).toInt32(), -5);
  EXPECT_EQ(Variant("x").text(), "x");
  EXPECT_EQ(Variant(std::int32_t{1}).text(), "");
  EXPECT_EQ(Variant("1").toInt32(7), 7);
  EXPECT_EQ(Variant().dispatch(), nullptr);
  EXPECT_EQ(static_cast<int>(Variant::Type::Boolean), 11);
}

}  // namespace
}  // namespace platform::com
