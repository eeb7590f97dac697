#pragma once

#include <chrono>

struct soap;

// The SOAP runtime contexts of the service client. Every call creates its own context here and
// ends it with deleteServiceContext(); contexts are never shared between threads.
//
// A new context speaks the service's dialect of SOAP 1.1: texts are UTF-8 in both directions,
// no element gets an id or href (tree mode on output only, so references in responses still
// resolve), the User-Agent reads "gSOAP/2.7", and the time-outs below are set so that a service
// that accepts and never answers, or answers a byte at a time, cannot hold a call for ever.
namespace Vdra {

// A new context with the service's namespace table, or null when the runtime had no memory.
struct soap* newServiceContext();

// Deletes what the runtime allocated for the context, ends and closes it, and frees it.
// Does nothing for null.
void deleteServiceContext(struct soap* context);

// The time-outs that new contexts get. Connect covers opening the connection; idle covers each
// send or receive that stalls; exchange bounds the whole request and response, however steadily
// the bytes trickle (the runtime's transfer time-out). Process-wide; meant for tests that need
// short ones.
struct VdraCallTimeouts {
  std::chrono::seconds connect{30};
  std::chrono::seconds idle{120};
  std::chrono::seconds exchange{180};
};
VdraCallTimeouts callTimeouts();
void setCallTimeouts(const VdraCallTimeouts& timeouts);

}  // namespace Vdra
