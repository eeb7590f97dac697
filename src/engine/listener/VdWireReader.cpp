#include "engine/listener/VdWireReader.h"

#include <algorithm>

namespace Vdra {
namespace {

void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::uint32_t getLittleEndian(const char* in, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[i]);
  return value;
}

}  // namespace

std::string encodeWireHeader(std::string_view command, std::uint16_t number, std::uint32_t length) {
  std::string out(command.substr(0, 4));
  out.resize(4, ' ');
  putLittleEndian(out, number, 2);
  putLittleEndian(out, length, 4);
  return out;
}

std::string encodeWireMessage(std::string_view command, std::uint16_t number, std::string_view body) {
  std::string out = encodeWireHeader(command, number, static_cast<std::uint32_t>(body.size()));
  out.append(body);
  return out;
}

std::string encodeWireReply(std::uint16_t pageNumber) {
  std::string out;
  putLittleEndian(out, 1, 4);
  putLittleEndian(out, pageNumber, 2);
  out.push_back('Y');
  return out;
}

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
      header_.command = {headerBytes_[0], headerBytes_[1], headerBytes_[2], headerBytes_[3]};
      header_.number = static_cast<std::uint16_t>(getLittleEndian(&headerBytes_[4], 2));
      header_.length = getLittleEndian(&headerBytes_[6], 4);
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
