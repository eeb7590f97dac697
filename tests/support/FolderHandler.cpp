#include "FolderHandler.h"

#include <fstream>
#include <iterator>

namespace testing_support {

LoopbackServer::Handler serveFolder(std::filesystem::path folder) {
  return [folder = std::move(folder)](const LoopbackServer::Request& request) -> LoopbackServer::Reply {
    const LoopbackServer::Response notFound{404, "not found", {}};
    const std::string& target = request.target;
    // A single file name: nothing that climbs out of the folder.
    const std::size_t nameStart = target.find('/', 1);
    const std::string name = nameStart == std::string::npos ? "" : target.substr(nameStart + 1);
    if (request.method != "GET" || name.empty() || name.find('/') != std::string::npos || name == "." ||
        name == "..") {
      return notFound;
    }
    std::ifstream file(folder / name, std::ios::binary);
    if (!std::filesystem::is_regular_file(folder / name) || !file) return notFound;
    std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return LoopbackServer::Response{200, std::move(content), {{"Content-Type", "application/octet-stream"}}};
  };
}

}  // namespace testing_support
