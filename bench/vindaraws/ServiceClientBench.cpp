// Speed of the service client: one call's round trip against a loopback server, beside a raw
// HTTP POST of the same bytes with libcurl to the same server (aim: the call within 1.5 times
// the raw POST), and the decimal-text codec on a 1 MB image.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <random>
#include <string>

#include "RecordingServer.h"
#include "SoapTexts.h"
#include "soapH.h"
#include "Util/VdraDecimalText.h"
#include "vindaraws/detail/VdraServiceProxy.h"

namespace {

using testing_support::RecordingServer;

const std::string kAnswer = testing_support::httpResponse(
    testing_support::soapEnvelope("<ns2:vindpingResponse><response>ok</response></ns2:vindpingResponse>"));

RecordingServer& server() {
  static RecordingServer instance;
  instance.setResponse(kAnswer);
  return instance;
}

void BM_ServiceCallRoundTrip(benchmark::State& state) {
  const std::string url = server().url();
  for (auto _ : state) {
    Vdra::VdraServiceProxy proxy(url);  // a context per call, as the call layer makes it
    std::string response;
    if (proxy.ns2__vindping("0123456789abcdef", response) != SOAP_OK || response != "ok") {
      state.SkipWithError("call failed");
      break;
    }
  }
}
BENCHMARK(BM_ServiceCallRoundTrip)->UseRealTime();

size_t collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

void BM_RawHttpPostSameBytes(benchmark::State& state) {
  const std::string url = server().url();
  // The bytes the client sent for the same call.
  {
    Vdra::VdraServiceProxy proxy(url);
    std::string response;
    proxy.ns2__vindping("0123456789abcdef", response);
  }
  const std::string request = server().lastRequest();
  const std::string envelope = request.substr(request.find("\r\n\r\n") + 4);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURL* curl = curl_easy_init();
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "User-Agent: gSOAP/2.7");
  headers = curl_slist_append(headers, "Content-Type: text/xml; charset=utf-8");
  headers = curl_slist_append(headers, "Connection: close");
  headers = curl_slist_append(headers, "SOAPAction: \"\"");
  headers = curl_slist_append(headers, "Expect:");
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, envelope.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(envelope.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  for (auto _ : state) {
    body.clear();
    if (curl_easy_perform(curl) != CURLE_OK) {
      state.SkipWithError("POST failed");
      break;
    }
    benchmark::DoNotOptimize(body.data());
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
}
BENCHMARK(BM_RawHttpPostSameBytes)->UseRealTime();

std::string randomImage(std::size_t size) {
  std::mt19937 random(7);
  std::string image(size, '\0');
  for (char& c : image) c = static_cast<char>(random());
  return image;
}

void BM_DecimalEncode1MB(benchmark::State& state) {
  const std::string image = randomImage(1 << 20);
  for (auto _ : state) {
    benchmark::DoNotOptimize(VdraServiceClient::encodeDecimalText(image, true));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()));
}
BENCHMARK(BM_DecimalEncode1MB);

void BM_DecimalDecode1MB(benchmark::State& state) {
  const std::string image = randomImage(1 << 20);
  const std::string text = VdraServiceClient::encodeDecimalText(image, true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(VdraServiceClient::decodeDecimalText(text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()));
}
BENCHMARK(BM_DecimalDecode1MB);

}  // namespace

BENCHMARK_MAIN();
