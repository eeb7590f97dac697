// The bar's link to the main program: connecting, writing messages, and the listener's reply
// and close events.
#include <sys/socket.h>

#include <cerrno>

#include "Util/ConfigFile.h"
#include "Util/VdWireFormat.h"
#include "platform/browser/BrowserEvents.h"
#include "platform/browser/HostServices.h"
#include "platform/core/Paths.h"
#include "plugin/explorer/HTMLCtrl.h"
#include "plugin/help/HelpConfig.h"

namespace vdrabar {

namespace browser = platform::browser;
namespace com = platform::com;

namespace {

// Whether the main program says nobody is logged in (it writes "False" before a login and on
// logout); the plug-in only reads the file.
bool loggedOut() {
  util::ConfigFile config(platform::mapPath("c:\\Program Files\\vindara\\data\\gen_config.ini").string());
  return config.getOr("", "LoggedStatus", "").toString() == "False";
}

}  // namespace

int HTMLCtrl::connectCore() {
  if (loggedOut()) {
    if (connected_) closeSocket();
    return -1;
  }
  if (connected_) return 0;
  OpenedLink link = openCoreLink();
  if (link.outcome == LinkOpen::Refused) return 0;  // not running yet: try again at the next page
  if (link.outcome != LinkOpen::Connected || !host_ || !window_ ||
      com::failed(
          host_->WatchSocket(window_, link.fd.get(), kSocketMessage, browser::kFdRead | browser::kFdClose))) {
    stopFollowing();
    return -1;
  }
  socket_ = std::move(link.fd);
  replies_ = ReplyGatherer();
  connected_ = true;
  return 0;
}

void HTMLCtrl::sendMessage(std::string_view command, std::string_view body, std::uint16_t number) {
  if (!socket_) return;
  if (!sendToCore(socket_.get(), Vdra::encodeWireMessage(command, number, body))) closeSocket();
}

void HTMLCtrl::sendTemplate(std::string_view text) {
  if (!connected_) connectCore();
  if (connected_) sendMessage("TMPL", text, pageNumber_);
}

void HTMLCtrl::sendSearch(std::string_view keyword, std::int32_t range) {
  if (!connected_) connectCore();
  if (connected_) sendMessage("SRCH", keyword, static_cast<std::uint16_t>(range));
}

void HTMLCtrl::OnSocketEvent(std::intptr_t lParam) {
  if (!socket_) return;
  if (browser::socketErrorOf(lParam) != 0) {
    closeSocket();
    stopFollowing();
    return;
  }
  const std::uint32_t event = browser::socketEventOf(lParam);
  bool ended = event == browser::kFdClose;
  if (event == browser::kFdRead) {
    char buffer[256];
    for (;;) {
      const ssize_t got = ::recv(socket_.get(), buffer, sizeof buffer, MSG_DONTWAIT);
      if (got > 0) {
        for (const CoreReply& reply : replies_.add(std::string_view(buffer, static_cast<std::size_t>(got)))) {
          // Only a reply for the page shown now: the user may have moved on since.
          if (reply.capture && reply.page == pageNumber_) onCaptureReply();
        }
        if (!socket_) return;  // a help dialog's wait may have seen the link end
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
      break;
    }
  }
  // The main program went away: the window stays followed and the next page tries again.
  if (ended) closeSocket();
}

void HTMLCtrl::onCaptureReply() {
  if (!visible_ && browser_) {
    showWithoutLaunchHelp_ = true;
    browser_->ShowBrowserBar(com::Variant(kClsidHTMLCtrlText), com::Variant(true), com::Variant());
  }
  if (!capture_.capturing()) {
    mapPage();
    callPageFunction("set_buttons", setButtonsId_);
  }
  if (com::ComPtr<browser::IHostServices> services = hostServices())
    offerHelp("alertVal", [&] { return showCaptureHelp(*services); });
}

void HTMLCtrl::closeSocket() {
  connected_ = false;
  if (!socket_) return;
  if (host_ && window_) host_->WatchSocket(window_, socket_.get(), kSocketMessage, 0);
  socket_.reset();
}

void HTMLCtrl::stopFollowing() {
  if (events_ && cookie_) events_->Unadvise(cookie_);
  cookie_ = 0;
  events_.reset();
}

}  // namespace vdrabar
