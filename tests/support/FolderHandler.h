#pragma once

#include <filesystem>

#include "LoopbackServer.h"

namespace testing_support {

// A handler that serves the files of `folder` to GET requests: "/<any folder>/<name>" is
// answered with the file `folder`/name as application/octet-stream, anything else (another
// method, a deeper path, "." or "..", a missing file) with 404.
LoopbackServer::Handler serveFolder(std::filesystem::path folder);

}  // namespace testing_support
