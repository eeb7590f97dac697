#pragma once

#include <string>

#include "RecordingServer.h"
#include "ServiceEndpoint.h"
#include "SoapTexts.h"

namespace testing_support {

// The envelope part of a recorded request (after the empty line), or an empty text.
inline std::string envelopeOf(const std::string& request) {
  const std::size_t end = request.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : request.substr(end + 4);
}

}  // namespace testing_support
