#include "engine/core/VdraContextMsg.h"

#include "Util/StringHelpers.h"

namespace Vdra {

void VdraContextMsg::setUrl(const std::string& url) {
  pageUrl = url;
  util::stripSchemeAndQuery(pageUrl, siteAddress);
  util::hostOf(siteAddress, host);
  util::makeHostKey(host, hostKey);
}

}  // namespace Vdra
