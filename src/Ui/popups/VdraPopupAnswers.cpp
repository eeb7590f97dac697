#include "Ui/popups/detail/VdraPopupAnswers.h"

#include <algorithm>

#include "Ui/popups/VdraPopupSettings.h"
#include "Util/ConfigFile.h"
#include "platform/core/Paths.h"

namespace Vdra {

namespace {

std::string setting(const std::string& key) {
  const auto& entries = popupSettings().entries();
  const auto found = entries.find("/" + key);
  return found == entries.end() ? "Yes" : found->second.toString();
}

// A host fit for a line of block_websites.lst: not empty and no control character (a line break
// would split the entry and store a second, made-up key).
bool storableHost(const std::string& host) {
  return !host.empty() && std::none_of(host.begin(), host.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

}  // namespace

PopupAnswers::~PopupAnswers() { answer(); }

bool PopupAnswers::ask(const std::string& event, VdraContextMsg* context) {
  answer();
  context_ = context;
  event_ = event;
  if (context_ != nullptr && context_->state == ASK_STORE_PRODUCT &&
      (context_->productName.empty() || context_->price.empty())) {
    answer();
    return false;
  }
  defaultText_ = setting(event_ + "_default");
  answerText_ = defaultText_;
  showText_ = setting(event_ + "_show");
  if (showText_ == "No") {
    answer();
    return false;
  }
  return true;
}

void PopupAnswers::answer() {
  if (context_ == nullptr) return;
  {
    platform::MutexLock lock(context_->answerMutex);
    context_->answer = answerText_ == "Yes" ? 0 : 1;
    context_->answerCond.notify_all();
  }
  context_->release();
  context_ = nullptr;
}

void PopupAnswers::choose(const std::string& choice, bool doNotShowAgain) {
  if (doNotShowAgain) setDefault(choice);
  answerText_ = choice;
}

void PopupAnswers::blockSite() {
  util::ConfigFile blockList(
      platform::mapPath("c:\\Program Files\\vindara\\data\\block_websites.lst").string());
  const std::string host = context_ != nullptr ? context_->host : std::string();
  if (storableHost(host)) {
    const int count = util::configNumber(blockList.getOr("", "number", "0").toString()) + 1;
    blockList.set("/number", std::to_string(count));
    blockList.set("/website" + std::to_string(count), host);
    blockList.save();
  }
  answerText_ = "No";
}

void PopupAnswers::recapture() {
  if (context_ != nullptr) context_->createTemplate = 1;
  answerText_ = "No";
}

void PopupAnswers::setDefault(const std::string& text) {
  popupSettings().set("/" + event_ + "_default", text);
  popupSettings().save();
}

void PopupAnswers::setShow(const std::string& text) {
  popupSettings().set("/" + event_ + "_show", text);
  popupSettings().save();
  showText_ = text;
}

}  // namespace Vdra
