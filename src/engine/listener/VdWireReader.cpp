#include "engine/listener/VdWireReader.h"

#include <algorithm>

namespace Vdra {

bool VdWireReader::feed(std::string_view bytes, Sink& sink) {
  if (tooLong_) return false;
  while (!bytes.empty()) {
    if (!inBody_) {
      const std::size_t take = std::min(bytes.size(), kWireHeaderSize - headerFill_);
      std::copy_n(bytes.data(), take, headerBytes_.data() + headerFill_);
      headerFill_ += take;
      bytes.remove_prefix(take);
      if (headerFill_ < kWireHeaderSize) return true;
      headerFill_ = 0;
      header_ = decodeWireHeader({headerBytes_.data(), headerBytes_.size()});
      if (header_.length > kWireMaxBody) {
        tooLong_ = true;
        return false;
      }
      takeHeader(sink);
      continue;
    }
    const std::size_t take = std::min<std::size_t>(bytes.size(), header_.length - bodyReceived_);
    bodyReceived_ += static_cast<std::uint32_t>(take);
    sink.onBody(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (bodyReceived_ == header_.length) {
      inBody_ = false;
      sink.onMessage(header_);
    }
  }
  return true;
}

void VdWireReader::bodyTaken(std::uint32_t count, Sink& sink) {
  bodyReceived_ += std::min(count, bodyLeft());
  if (inBody_ && bodyReceived_ == header_.length) {
    inBody_ = false;
    sink.onMessage(header_);
  }
}

void VdWireReader::takeHeader(Sink& sink) {
  sink.onHeader(header_);
  bodyReceived_ = 0;
  inBody_ = header_.length > 0;
  if (!inBody_) sink.onMessage(header_);
}

void VdWireReader::reset() {
  headerFill_ = 0;
  bodyReceived_ = 0;
  inBody_ = false;
}

}  // namespace Vdra
