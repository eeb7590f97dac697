#include "engine/listener/VdraIntake.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "Util/ConfigFile.h"
#include "Util/SettingsCache.h"
#include "Util/StringHelpers.h"
#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraTask.h"
#include "engine/core/VdraWindowMessages.h"
#include "engine/core/VdraWindowSide.h"
#include "engine/listener/detail/VdTcpSocket.h"
#include "engine/listener/VdraSocketHelper.h"
#include "engine/listener/VdraTemplateText.h"
#include "engine/listener/detail/VdPageTextPool.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/core/VdraSession.h"
#include "platform/core/Paths.h"
#include "platform/core/Trace.h"
#include "platform/regex/Regex.h"

namespace Vdra {
namespace {

constexpr int kDefaultPort = 8888;
constexpr const char* kPricePattern = R"(\$(\d+)(\.(\d\d))?)";

constexpr const char* kKeywordFile = "c:\\Program Files\\Vindara\\detector_keywords.ini";
constexpr const char* kBlockListFile = "c:\\Program Files\\Vindara\\data\\block_websites.lst";

// Hands the context to the Router and drops the creator's reference. A context that cannot be
// posted gives its connection reference back, or the connection's helper would never be freed.
void postToRouter(VdTcpSocket& connection, VdraContextMsg* context) {
  VdraMsgPtr held(context);
  VdraTask* router = connection.router();
  if (router != nullptr && router->post(context) == 1) return;
  platform::trace(router == nullptr ? "Collector: no Router task, capture context dropped\n"
                                    : "Collector: Router stopped, capture context dropped\n");
  if (context->socketHelper != nullptr) {
    VdraSocketHelper* helper = std::exchange(context->socketHelper, nullptr);
    helper->release(context->pageNumber, false);
  }
}

// A new capture context holding a copy of the connection's page.
VdraContextMsg* newContextWithPage(const VdTcpSocket& connection) {
  if (connection.pageTexts() == nullptr) {
    auto* context = new VdraContextMsg;
    context->setHtml(connection.pageHtml);
    return context;
  }
  auto* context = new VdPooledContextMsg(connection.pageTexts());
  context->copyHtml(connection.pageHtml);
  return context;
}

}  // namespace

int detectorPort(util::ConfigFile& keywords) {
  try {
    return util::configNumber(keywords.get("detector_port", "port").toString());
  } catch (const char*) {
    platform::trace("detector_keywords.ini: no port, listening on 8888\n");
    return kDefaultPort;
  }
}

VdKeywordList::VdKeywordList(util::ConfigFile& keywords) {
  try {
    threshold_ = util::configNumber(keywords.get("keys", "match").toString());
  } catch (const char*) {
  }
  try {
    const int number = util::configNumber(keywords.get("keys", "number").toString());
    std::vector<platform::Regex> patterns;
    for (int i = 1; i <= number; ++i) {
      const std::string keyword = keywords.get("keys", "key" + std::to_string(i)).toString();
      platform::Regex pattern(keyword.find('$') != std::string::npos ? kPricePattern : keyword);
      if (pattern.valid()) {
        patterns.push_back(std::move(pattern));
      } else {
        platform::tracef("detector_keywords.ini: key%d skipped: %s\n", i, pattern.error().c_str());
      }
    }
    patterns_ = std::move(patterns);
  } catch (const char*) {
  }
}

std::optional<int> VdKeywordList::countMatches(const std::string& html) const {
  if (!patterns_) return std::nullopt;
  int count = 0;
  for (const platform::Regex& pattern : *patterns_) {
    if (pattern.search(html)) {
      std::fputs("match success!\n", stdout);
      ++count;
    }
  }
  return count;
}

VdBlockList::VdBlockList(const util::ConfigFile& blockList) {
  const auto& entries = blockList.entries();
  const auto numberEntry = entries.find("/number");
  const int number = numberEntry == entries.end() ? 0 : util::configNumber(numberEntry->second.toString());
  // The entries present among "website1" to "website<number>", found without counting up to a
  // number that may be far larger than the file.
  int present = 0;
  constexpr std::string_view kPrefix = "/website";
  for (auto it = entries.lower_bound(std::string(kPrefix)); it != entries.end(); ++it) {
    const std::string& key = it->first;
    if (key.compare(0, kPrefix.size(), kPrefix) != 0) break;
    const std::string index = key.substr(kPrefix.size());
    if (index.empty() || index.size() > 10 || index[0] == '0' ||
        index.find_first_not_of("0123456789") != std::string::npos || std::stoll(index) > number) {
      continue;
    }
    entries_.push_back(it->second.toString());
    ++present;
  }
  if (present < number) entries_.emplace_back("none");
}

bool VdBlockList::blocks(const std::string& pageUrl) const {
  if (entries_.empty()) return false;  // most users block nothing: no address to take apart
  std::string address;
  std::string host;
  util::stripSchemeAndQuery(pageUrl, address);
  util::hostOf(address, host);
  std::vector<std::string> labels;
  util::splitString(host, ".", labels);
  const std::string domain =
      labels.size() < 2 ? host : labels[labels.size() - 2] + "." + labels[labels.size() - 1];
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const std::string& entry) { return entry == host || entry == domain; });
}

void handlePageRequest(VdTcpSocket& connection) {
  if (connection.pageUrl.empty() || connection.pageHtml.empty()) return;
  if (!isLoggedIn() || !captureEnabled.load()) return;
  // Both files are read anew only when they changed: an edit takes effect with the next page.
  static util::SettingsCache<VdBlockList> blockLists(
      [](util::ConfigFile& file) { return VdBlockList(file); });
  static util::SettingsCache<VdKeywordList> keywordLists(
      [](util::ConfigFile& file) { return VdKeywordList(file); });
  if (blockLists.get(platform::mapPath(kBlockListFile).string())->blocks(connection.pageUrl)) return;

  const std::shared_ptr<const VdKeywordList> keywords =
      keywordLists.get(platform::mapPath(kKeywordFile).string());
  const std::optional<int> count =
      keywords->threshold() ? keywords->countMatches(connection.pageHtml) : std::nullopt;
  if (!count) {
    platform::trace("detector_keywords.ini: no usable keyword list, page dropped\n");
    return;
  }
  if (*count < *keywords->threshold()) {
    platform::trace("not enough matches\n");
    return;
  }

  VdraContextMsg* context = newContextWithPage(connection);
  VdraSocketHelper* helper = connection.socketHelper();
  helper->addRef();
  context->setUrl(connection.pageUrl);
  context->socketHelper = helper;
  context->createTemplate = 0;
  context->pageNumber = connection.pageNumber();
  context->state = PAGE_RECEIVED;
  postToRouter(connection, context);
}

void handleTemplateRequest(VdTcpSocket& connection) {
  if (!isLoggedIn() || !captureEnabled.load()) {
    if (VdraWindowSide* window = mainWindow.load()) {
      window->showNotice("Please login or enable capture");
    } else {
      platform::trace("Collector: template while logged out or capture off, no window to tell\n");
    }
    return;
  }
  std::optional<VdraTemplateConversion> converted = convertTemplateText(connection.tmplText);
  if (!converted) {
    platform::trace("Collector: malformed template text dropped\n");
    return;
  }
  if (converted->fields.pageUrl) connection.pageUrl = *converted->fields.pageUrl;

  VdraContextMsg* context = newContextWithPage(connection);
  converted->fields.applyTo(*context);
  context->state = TEMPLATE_RECEIVED;
  context->setUrl(connection.pageUrl);
  context->candidateTemplates.push_back(std::move(converted->xml));
  postToRouter(connection, context);
}

void handleSearchRequest(VdTcpSocket& connection) {
  VdraWindowSide* window = mainWindow.load();
  if (window == nullptr || !isLoggedIn()) return;
  window->restoreAndRaise();
  window->send(WM_DETECTOR_SEARCH, reinterpret_cast<std::uintptr_t>(connection.srchText.c_str()),
               connection.dateRange);
}

}  // namespace Vdra
