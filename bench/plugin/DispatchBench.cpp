// The cost of an event call through the dispatch layer (as the browser calls the bar with
// BeforeNavigate2) beside a direct call of the same handler with the same values.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "platform/com/Object.h"
#include "platform/com/TypeLibrary.h"

namespace {

using namespace platform::com;

constexpr DispId kBeforeNavigate2 = 250;
constexpr MemberInfo kEvents[] = {{"BeforeNavigate2", kBeforeNavigate2, kInvokeMethod, 7}};
constexpr InterfaceInfo kEventSink{"DWebBrowserEvents2", guidOf("{34A715A0-6587-11D0-924A-0020AFC7AC4D}"), "",
                                   kEvents};

// A sink whose handler does a little work with every argument, so none is optimised away.
class Sink final : public Object<IDispatch> {
 public:
  HRESULT GetIDsOfNames(const Guid& iid, std::span<const std::string_view> names,
                        DispId* ids) noexcept override {
    return kEventSink.idsOfNames(iid, names, ids);
  }
  HRESULT Invoke(DispId id, const Guid& iid, std::uint16_t kind, std::span<const Variant> args,
                 Variant*) noexcept override {
    const HRESULT checked = kEventSink.checkInvoke(id, iid, kind, args.size(), nullptr);
    if (failed(checked)) return checked;
    onBeforeNavigate2(args[0].dispatch(), args[1].text(), args[2].toInt32(), args[3].text(), args[4],
                      args[5].text(), args[6].toBool());
    return S_OK;
  }

  // Out of line, so both benchmarks call the same handler and differ only in how they reach it.
  [[gnu::noinline]] void onBeforeNavigate2(IDispatch* frame, const std::string& url, std::int32_t flags,
                                           const std::string& target, const Variant& postData,
                                           const std::string& headers, bool cancel) {
    seen += url.size() + target.size() + headers.size() + static_cast<std::size_t>(flags) +
            (frame == this ? 1 : 0) + (postData.isEmpty() ? 1 : 0) + (cancel ? 1 : 0);
  }

  std::size_t seen = 0;

 private:
  friend class Object<IDispatch>;
  Sink() = default;
};

const std::string kUrl = "http://shop.example.com/catalogue/cameras/compact/item?id=123456&ref=front";
const std::string kTarget = "";
const std::string kHeaders = "Referer: http://shop.example.com/\r\n";

void BM_DirectHandler(benchmark::State& state) {
  auto sink = Object<IDispatch>::create<Sink>();
  const Variant postData;
  for (auto _ : state) {
    sink->onBeforeNavigate2(sink.get(), kUrl, 0, kTarget, postData, kHeaders, false);
    benchmark::DoNotOptimize(sink->seen);
  }
}
BENCHMARK(BM_DirectHandler);

// The event source builds the arguments for every event, as a browser host does.
void BM_InvokeThroughDispatch(benchmark::State& state) {
  auto sink = Object<IDispatch>::create<Sink>();
  IDispatch* target = sink.get();
  for (auto _ : state) {
    const std::array<Variant, 7> args = {Variant(ComPtr<IDispatch>(target)),
                                         Variant(kUrl),
                                         Variant(std::int32_t{0}),
                                         Variant(kTarget),
                                         Variant(),
                                         Variant(kHeaders),
                                         Variant(false)};
    benchmark::DoNotOptimize(target->Invoke(kBeforeNavigate2, kNullGuid, kInvokeMethod, args, nullptr));
  }
  benchmark::DoNotOptimize(sink->seen);
}
BENCHMARK(BM_InvokeThroughDispatch);

// The dispatch path alone, with the arguments built once.
void BM_InvokePrebuiltArguments(benchmark::State& state) {
  auto sink = Object<IDispatch>::create<Sink>();
  IDispatch* target = sink.get();
  const std::array<Variant, 7> args = {Variant(ComPtr<IDispatch>(target)),
                                       Variant(kUrl),
                                       Variant(std::int32_t{0}),
                                       Variant(kTarget),
                                       Variant(),
                                       Variant(kHeaders),
                                       Variant(false)};
  for (auto _ : state) {
    benchmark::DoNotOptimize(target->Invoke(kBeforeNavigate2, kNullGuid, kInvokeMethod, args, nullptr));
  }
  benchmark::DoNotOptimize(sink->seen);
}
BENCHMARK(BM_InvokePrebuiltArguments);

}  // namespace

BENCHMARK_MAIN();
