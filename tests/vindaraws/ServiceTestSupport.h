#pragma once

#include <cstdlib>
#include <string>

#include "RecordingServer.h"

namespace testing_support {

// Points VDRA_SERVICE_ENDPOINT at `url` for the lifetime of the object.
class EndpointOverride {
 public:
  explicit EndpointOverride(const std::string& url) { setenv("VDRA_SERVICE_ENDPOINT", url.c_str(), 1); }
  ~EndpointOverride() { unsetenv("VDRA_SERVICE_ENDPOINT"); }
  EndpointOverride(const EndpointOverride&) = delete;
  EndpointOverride& operator=(const EndpointOverride&) = delete;
};

// The envelope as the client sends it, around the request element `request`.
inline std::string requestEnvelope(const std::string& request) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:ns2=\"urn:VindaraWebService\">"
         "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" +
         request + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The envelope part of a recorded request (after the empty line), or an empty text.
inline std::string envelopeOf(const std::string& request) {
  const std::size_t end = request.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : request.substr(end + 4);
}

}  // namespace testing_support
