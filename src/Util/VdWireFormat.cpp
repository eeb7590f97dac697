#include "Util/VdWireFormat.h"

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

VdWireHeader decodeWireHeader(std::string_view bytes) {
  VdWireHeader header;
  header.command = {bytes[0], bytes[1], bytes[2], bytes[3]};
  header.number = static_cast<std::uint16_t>(getLittleEndian(&bytes[4], 2));
  header.length = getLittleEndian(&bytes[6], 4);
  return header;
}

std::optional<std::uint16_t> decodeWireReply(std::string_view bytes) {
  if (bytes.size() != kWireReplySize || getLittleEndian(bytes.data(), 4) != 1 || bytes[6] != 'Y') {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(getLittleEndian(&bytes[4], 2));
}

}  // namespace Vdra
