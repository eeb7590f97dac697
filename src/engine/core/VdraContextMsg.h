#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/VdraMessage.h"
#include "platform/core/Mutex.h"
#include "records/VdraCaptureFields.h"

namespace Vdra {

class VdraTask;
class VdraSocketHelper;

// Where a capture context stands on its way through the pipeline.
enum VdraCaptureState : std::int32_t {
  PAGE_RECEIVED = 0,       // a page arrived from the plug-in
  LOOKUP_TEMPLATES = 1,    // the service is to be asked for the site's templates
  MATCH_TEMPLATES = 2,     // the candidate templates are to be tried on the page
  TEMPLATE_RECEIVED = 3,   // a template made by hand in the plug-in arrived
  ASK_MANUAL_CAPTURE = 4,  // no template fits; ask whether to capture by hand
  STORE_TEMPLATE = 5,      // the hand-made template is to be stored at the service
  TEMPLATE_STORED = 6,     // template stage done / template to be stored
  STORE_PRODUCT = 7,       // the product is to be stored at the service
  PRODUCT_STORED = 8,      // the product was stored
  ASK_STORE_PRODUCT = 9,   // a template fits; ask whether to keep the product
  PRODUCT_ACCEPTED = 10,   // the product is to be stored
  CAPTURE_FINISHED = 11,   // last round trip of the content stage
  CAPTURE_CLOSED = 12,     // dropped by the UserInterface task
};

// `answerMarker` value while an answer waits to be consumed.
inline constexpr std::int32_t ANSWER_READY = 3;

// One visited page on its way from the plug-in listener through the capture tasks to the
// user's answer and the service. Only one task works on it at a time (it is in one queue or with
// one task); the hand-over of a question to the GUI thread is guarded by answerMutex.
class VdraContextMsg : public VdraMessage, public VdraCaptureFields {
 public:
  VdraContextMsg() : VdraMessage(MSG_CONTEXT) {}

  // Sets pageUrl and derives siteAddress, host and hostKey from it.
  void setUrl(const std::string& url);

  void setHtml(const std::string& text) { pageHtml = text; }
  void setProductName(const std::string& text) { productName = text; }
  void setDescription(const std::string& text) { description = text; }
  void setPrice(const std::string& text) { price = text; }
  void setTax(const std::string& text) { tax = text; }
  void setShipping(const std::string& text) { shipping = text; }
  void setReview(const std::string& text) { review = text; }
  void setImageUrl(const std::string& text) { imageUrl = text; }
  void setCoupon(const std::string& text) { coupon = text; }
  void setDiscount(const std::string& text) { discount = text; }
  void setOther(const std::string& text) { other = text; }
  void setTags(const std::string& text) { tags = text; }

  // The page's plug-in connection; null for a hand-made template. The context does not own it:
  // the Router gives the reference back.
  VdraSocketHelper* socketHelper = nullptr;
  std::uint8_t createTemplate = 0;  // the user asked to capture by hand
  std::uint16_t pageNumber = 0;     // the plug-in's number of the page

  std::vector<std::string> candidateTemplates;  // XML templates, in the order found

  std::int32_t state = PAGE_RECEIVED;
  platform::Mutex answerMutex;
  platform::ConditionVariable answerCond;
  // ANSWER_READY while `answer` waits to be consumed
  std::int32_t answerMarker GUARDED_BY(answerMutex) = 0;
  std::int32_t answer GUARDED_BY(answerMutex) = -1;  // -1 open, 0 "Yes", 1 anything else
  VdraTask* replyTo = nullptr;
};

}  // namespace Vdra
