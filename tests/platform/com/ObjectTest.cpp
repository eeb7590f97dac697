#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/browser/ObjectWithSite.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Object.h"

namespace platform::com {
namespace {

class IAnimal : public IDispatch {
 public:
  static constexpr Guid kIid = guidOf("{11111111-2222-3333-4444-555555555555}");
  using Parent = IDispatch;
  virtual int legs() noexcept = 0;

 protected:
  ~IAnimal() = default;
};

int gAlive = 0;

// Two interfaces, one of them with a parent chain; counts its live instances.
class Dog final : public Object<IAnimal, browser::IObjectWithSite> {
 public:
  int legs() noexcept override { return 4; }
  HRESULT GetIDsOfNames(const Guid&, std::span<const std::string_view>, DispId*) noexcept override {
    return E_NOTIMPL;
  }
  HRESULT Invoke(DispId, const Guid&, std::uint16_t, std::span<const Variant>, Variant*) noexcept override {
    return E_NOTIMPL;
  }
  HRESULT SetSite(IUnknown*) noexcept override { return S_OK; }
  HRESULT GetSite(const Guid&, void**) noexcept override { return E_FAIL; }

 private:
  friend class Object<IAnimal, browser::IObjectWithSite>;
  Dog() { ++gAlive; }
  ~Dog() override { --gAlive; }
};

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { locksBefore_ = moduleLocks().count(); }
  void TearDown() override {
    EXPECT_EQ(gAlive, 0);
    EXPECT_EQ(moduleLocks().count(), locksBefore_);
  }
  long locksBefore_ = 0;
};

TEST_F(ObjectTest, QueryInterfaceAnswersEveryInterfaceAndItsParents) {
  ComPtr<Dog> dog = Dog::create<Dog>();
  ASSERT_TRUE(dog);
  EXPECT_EQ(gAlive, 1);

  const Guid kAnswered[] = {IUnknown::kIid, IDispatch::kIid, IAnimal::kIid, browser::IObjectWithSite::kIid};
  for (const Guid& iid : kAnswered) {
    void* out = nullptr;
    EXPECT_EQ(dog->QueryInterface(iid, &out), S_OK) << iid.toString();
    ASSERT_NE(out, nullptr);
    static_cast<IUnknown*>(static_cast<IAnimal*>(out))->Release();
  }
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(dog->QueryInterface(IClassFactory::kIid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(dog->QueryInterface(IUnknown::kIid, nullptr), E_POINTER);

  // One identity: IUnknown from any interface is the same pointer.
  auto site = dog.as<browser::IObjectWithSite>();
  ASSERT_TRUE(site);
  EXPECT_EQ(site.as<IUnknown>(), dog.as<IUnknown>());
  EXPECT_EQ(site.as<IAnimal>()->legs(), 4);
}

TEST_F(ObjectTest, LastReleaseDeletesAndEveryObjectHoldsAModuleLock) {
  ComPtr<Dog> dog = Dog::create<Dog>();
  EXPECT_EQ(moduleLocks().count(), locksBefore_ + 1);
  ComPtr<IAnimal> copy = dog.as<IAnimal>();
  ComPtr<Dog> moved = std::move(dog);
  EXPECT_FALSE(dog);
  moved.reset();
  EXPECT_EQ(gAlive, 1);
  copy = nullptr;
  EXPECT_EQ(gAlive, 0);
  EXPECT_EQ(moduleLocks().count(), locksBefore_);
}

TEST_F(ObjectTest, ReferencesFromManyThreadsBalance) {
  ComPtr<Dog> dog = Dog::create<Dog>();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([raw = dog.get()] {
      for (int i = 0; i < 10000; ++i) ComPtr<IAnimal> held = queryInterface<IAnimal>(raw);
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(dog->AddRef(), 2u);
  EXPECT_EQ(dog->Release(), 1u);
}

TEST_F(ObjectTest, ClassFactoryRefusesAggregationAndLockServerHoldsTheModule) {
  auto factory = Object<IClassFactory>::create<ClassFactory<Dog>>();
  ASSERT_TRUE(factory);
  const long withFactory = moduleLocks().count();

  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->CreateInstance(factory.get(), IAnimal::kIid, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(factory->CreateInstance(nullptr, IClassFactory::kIid, &out), E_NOINTERFACE);
  EXPECT_EQ(gAlive, 0);  // the object made for an interface it lacks is gone again

  ASSERT_EQ(factory->CreateInstance(nullptr, IAnimal::kIid, &out), S_OK);
  auto animal = ComPtr<IAnimal>::adopt(static_cast<IAnimal*>(out));
  EXPECT_EQ(animal->legs(), 4);
  EXPECT_EQ(moduleLocks().count(), withFactory + 1);
  animal.reset();

  EXPECT_EQ(factory->LockServer(true), S_OK);
  factory.reset();
  EXPECT_EQ(moduleLocks().count(), locksBefore_ + 1);
  EXPECT_EQ(ClassFactory<Dog>::create<ClassFactory<Dog>>()->LockServer(false), S_OK);
}

}  // namespace
}  // namespace platform::com
