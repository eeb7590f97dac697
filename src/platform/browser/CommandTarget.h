#pragma once

#include <cstdint>
#include <span>

#include "platform/com/Variant.h"
#include "platform/com/Unknown.h"

// Commands by group and number: the site answers them for the browser, a visited document has
// the browser's own command target, and a bar may install itself in its place
// (platform/browser/HtmlDocument.h). Called on the browser window's thread.
namespace platform::browser {

using com::Guid;
using com::HRESULT;

// The browser's own command groups, and the numbers the bar treats specially.
inline constexpr Guid kCgidExplorer = com::guidOf("{000214D0-0000-0000-C000-000000000046}");
inline constexpr Guid kCgidShellDocView = com::guidOf("{000214D1-0000-0000-C000-000000000046}");
inline constexpr Guid kCgidExplorerBar = com::guidOf("{000214D3-0000-0000-C000-000000000046}");
inline constexpr Guid kCgidDocHostCommandHandler = com::guidOf("{F38BC242-B950-11D1-8918-00C04FC2C836}");
enum CommandId : std::uint32_t {
  kCmdRefresh = 22,
  kCmdStop = 23,
  kCmdShowScriptError = 40,
};

// One command's state as QueryStatus reports it.
struct OleCmd {
  std::uint32_t id = 0;
  std::uint32_t flags = 0;  // 1 supported, 2 enabled, 4 latched
};

class IOleCommandTarget : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{B722BCCB-4E68-101B-A2BC-00AA00404770}");
  using Parent = com::IUnknown;

  // Fills the flags of each command of `group` (null: the standard group).
  virtual HRESULT QueryStatus(const Guid* group, std::span<OleCmd> commands) noexcept = 0;
  // Runs command `id` of `group` (null: the standard group); `in` and `out` may be null.
  virtual HRESULT Exec(const Guid* group, std::uint32_t id, std::uint32_t option, const com::Variant* in,
                       com::Variant* out) noexcept = 0;

 protected:
  ~IOleCommandTarget() = default;
};

}  // namespace platform::browser
