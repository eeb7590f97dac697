#include "vindaraws/detail/VdraSoapContext.h"

#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "soapH.h"
#include "VindaraService.nsmap"

namespace Vdra {
namespace {

std::atomic<int> connectSeconds{30};
std::atomic<int> idleSeconds{120};
std::atomic<int> exchangeSeconds{180};

using PostHeader = int (*)(struct soap*, const char*, const char*);

// The runtime's own header writer, the same for every context: taken from the first context
// made (a thread-safe one-time initialisation) and only read after that.
PostHeader runtimePostHeader(const struct soap* first = nullptr) {
  static const PostHeader original = first->fposthdr;
  return original;
}

// Writes the header lines as the runtime does, with the service's User-Agent in place of the
// runtime's own version.
int postHeader(struct soap* context, const char* key, const char* value) {
  if (key && std::strcmp(key, "User-Agent") == 0) value = "gSOAP/2.7";
  return runtimePostHeader()(context, key, value);
}

}  // namespace

struct soap* newServiceContext() {
  struct soap* context = soap_new2(SOAP_C_UTFSTRING, SOAP_C_UTFSTRING | SOAP_XML_TREE);
  if (!context) return nullptr;
  soap_set_namespaces(context, namespaces);
  runtimePostHeader(context);
  context->fposthdr = postHeader;
  context->connect_timeout = connectSeconds.load();
  context->send_timeout = idleSeconds.load();
  context->recv_timeout = idleSeconds.load();
  context->transfer_timeout = exchangeSeconds.load();
  return context;
}

void deleteServiceContext(struct soap* context) {
  if (!context) return;
  soap_destroy(context);
  soap_end(context);
  soap_done(context);
  soap_free(context);
}

VdraCallTimeouts callTimeouts() {
  return {std::chrono::seconds(connectSeconds.load()), std::chrono::seconds(idleSeconds.load()),
          std::chrono::seconds(exchangeSeconds.load())};
}

void setCallTimeouts(const VdraCallTimeouts& timeouts) {
  connectSeconds = static_cast<int>(timeouts.connect.count());
  idleSeconds = static_cast<int>(timeouts.idle.count());
  exchangeSeconds = static_cast<int>(timeouts.exchange.count());
}

}  // namespace Vdra

namespace {

// The length of the well-formed UTF-8 sequence at `p` (2 to 4), or 0 when the byte there does
// not start one: a stray continuation byte, an overlong form, a surrogate, a value past
// U+10FFFF or a sequence cut short.
std::size_t utf8SequenceLength(const unsigned char* p) {
  const unsigned char c = p[0];
  std::size_t n;
  unsigned lowest, highest;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, lowest = 0x80, highest = 0x7FF;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, lowest = 0x800, highest = 0xFFFF;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, lowest = 0x10000, highest = 0x10FFFF;
  } else {
    return 0;
  }
  unsigned value = c & (0x7Fu >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;  // also stops at the terminating zero
    value = (value << 6) | (p[i] & 0x3Fu);
  }
  if (value < lowest || value > highest || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return n;
}

// Whether the element `tag` (as read, with the prefix it bears) is the SOAP 1.2 RPC result
// element: local name "result" in the SOAP 1.2 RPC namespace.
bool isRpcResult(struct soap* soap, const char* tag) {
  if (!tag) return false;
  const char* colon = std::strchr(tag, ':');
  if (std::strcmp(colon ? colon + 1 : tag, "result") != 0) return false;
  const int error = soap->error;  // the lookup marks an undeclared prefix as an error
  const char* ns = soap_current_namespace_tag(soap, tag);
  soap->error = error;
  return ns && std::strcmp(ns, "http://www.w3.org/2003/05/soap-rpc") == 0;
}

}  // namespace

// The runtime's text writer, replaced for this program: "&", "<" and ">" as entities, carriage
// return and line feed as "&#xD;" and "&#xA;", well-formed UTF-8 as it is, and any byte that is
// not part of well-formed UTF-8 as "&#N;" with the byte's value, so that every text gives
// well-formed XML. Attribute values (flag 1) also get the double quote and the tab escaped.
int soap_string_out(struct soap* soap, const char* s, int flag) {
  if (!s) return SOAP_OK;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  const unsigned char* run = p;
  char number[8];
  while (*p) {
    const char* replacement = nullptr;
    std::size_t step = 1;
    switch (*p) {
      case '&':
        replacement = "&amp;";
        break;
      case '<':
        replacement = "&lt;";
        break;
      case '>':
        replacement = "&gt;";
        break;
      case '\r':
        replacement = "&#xD;";
        break;
      case '\n':
        replacement = "&#xA;";
        break;
      case '"':
        if (flag) replacement = "&quot;";
        break;
      case '\t':
        if (flag) replacement = "&#x9;";
        break;
      default:
        if (*p >= 0x80) {
          step = utf8SequenceLength(p);
          if (step == 0) {
            std::snprintf(number, sizeof number, "&#%u;", unsigned{*p});
            replacement = number;
            step = 1;
          }
        }
    }
    if (replacement) {
      if (soap_send_raw(soap, reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run)) ||
          soap_send(soap, replacement)) {
        return soap->error;
      }
      run = p + 1;
    }
    p += step;
  }
  return soap_send_raw(soap, reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
}

// The runtime's end of the envelope, replaced for this program: the runtime writes a carriage
// return and line feed after the Envelope's end tag, the service's messages end with the tag.
// The counting pass runs through here too, so Content-Length stays right.
int soap_envelope_end_out(struct soap* soap) {
  if (soap->version == 0) return SOAP_OK;
  if (soap_element_end_out(soap, "SOAP-ENV:Envelope")) return soap->error;
  soap->part = SOAP_END_ENVELOPE;
  return SOAP_OK;
}

// The runtime's tag matching, extended by one rule for this program: an unqualified name, which
// is what every field of the service's messages is, matches a child by its local name whatever
// prefix the service put on it (the runtime would skip <ns2:guid> as an unknown element). A
// child in the envelope namespace still matches no field, and neither does the result element
// of SOAP 1.2 RPC, which only names the declared result (leaderboard's and getgroups' own field
// "result" would otherwise read it). Everything else is the runtime's own matching, reached
// through the dynamic linker (the runtime is linked as a shared library).
int soap_match_tag(struct soap* soap, const char* tag1, const char* tag2) {
  using MatchTag = int (*)(struct soap*, const char*, const char*);
  static const MatchTag runtime = reinterpret_cast<MatchTag>(dlsym(RTLD_NEXT, "soap_match_tag"));
  if (isRpcResult(soap, tag1)) return SOAP_TAG_MISMATCH;
  const char* colon = tag1 ? std::strchr(tag1, ':') : nullptr;
  if (colon && tag2 && *tag2 && !std::strchr(tag2, ':')) {
    if (std::strcmp(colon + 1, tag2) != 0) return SOAP_TAG_MISMATCH;
    return runtime(soap, tag1, "SOAP-ENV:") == SOAP_OK ? SOAP_TAG_MISMATCH : SOAP_OK;
  }
  return runtime(soap, tag1, tag2);
}

// The runtime's reading of an int, replaced for this program: blanks around the number are
// ignored, empty content reads as 0, and anything but an optional sign and decimal digits, or a
// number outside the 32-bit range, fails with a type error (the runtime would read "12a" as 12
// and fail on empty content).
int soap_s2int(struct soap* soap, const char* s, int* p) {
  if (!s) return soap->error;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (blank(*s)) ++s;
  const char* end = s + std::strlen(s);
  while (end > s && blank(end[-1])) --end;
  if (s == end) {
    *p = 0;
    return SOAP_OK;
  }
  const char* digits = (*s == '+' || *s == '-') ? s + 1 : s;
  if (digits == end) return soap->error = SOAP_TYPE;
  for (const char* c = digits; c < end; ++c) {
    if (*c < '0' || *c > '9') return soap->error = SOAP_TYPE;
  }
  errno = 0;
  const long long value = std::strtoll(s, nullptr, 10);
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return soap->error = SOAP_TYPE;
  *p = static_cast<int>(value);
  return SOAP_OK;
}
