#include "engine/core/VdraContextMsg.h"

#include "Util/StringHelpers.h"

namespace Vdra {

void VdraContextMsg::setUrl(const std::string& url) {
  pageUrl = url;
  stripSchemeAndQuery(pageUrl, siteAddress);
  hostOf(siteAddress, host);
  makeHostKey(host, hostKey);
}

}  // namespace Vdra
