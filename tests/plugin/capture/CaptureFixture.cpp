#include "CaptureFixture.h"

#include "browser/TestHost.h"

namespace vindara::testing::capture {

com::HRESULT FakeServices::MessageBox(browser::WindowId, std::string_view text, std::string_view caption,
                                      std::uint32_t, int* answer) noexcept {
  record_->add("messagebox " + std::string(caption) + "|" + std::string(text));
  if (answer) *answer = browser::kIdOk;
  return com::S_OK;
}

com::HRESULT FakeServices::TrackPopupMenu(browser::WindowId owner, browser::Point at,
                                          std::span<const browser::MenuItem> items,
                                          std::uint32_t* command) noexcept {
  std::string line =
      "menu " + std::to_string(owner) + " " + std::to_string(at.x) + "," + std::to_string(at.y) + " ";
  for (const auto& item : items) {
    line += std::to_string(item.id) + ":" + item.text + (item.enabled ? "" : ":disabled") + ";";
  }
  *command = 0;
  if (!menuAnswers.empty()) {
    *command = menuAnswers.front();
    menuAnswers.pop_front();
  }
  record_->add(line + " -> " + std::to_string(*command));
  return com::S_OK;
}

CaptureTest::CaptureTest() {
  host.services = FakeServices::create<FakeServices>(host.record);
  bool ok = false;
  const std::string barHtml = testing::browser::readWholeFile(VINDARA_BAR_PAGE, &ok);
  EXPECT_TRUE(ok) << VINDARA_BAR_PAGE;
  host.bar = HostDocument::create<HostDocument>("res://libIEVdraBar.so/HTML/103", Document::parse(barHtml),
                                                "", host.record, 3);
  capture = std::make_unique<vdrabar::PageCapture>(host);
}

CaptureTest::~CaptureTest() { capture.reset(); }

void CaptureTest::visit(const std::string& html, const std::string& url) {
  host.visited = HostDocument::create<HostDocument>(url, Document::parse(html), "", host.record, 5);
}

Element& CaptureTest::pageById(const std::string& id) {
  Element* element = page().getElementById(id);
  if (element == nullptr) throw std::runtime_error("no element " + id + " on the page");
  return *element;
}

Element& CaptureTest::barById(const std::string& id) {
  Element* element = barPage().getElementById(id);
  if (element == nullptr) throw std::runtime_error("no element " + id + " on the bar page");
  return *element;
}

Element& CaptureTest::highlightIn(const std::string& id) {
  for (const auto& child : pageById(id).childNodes()) {
    if (Element* element = child->asElement(); element != nullptr && element->hasTag("VINDARA"))
      return *element;
  }
  throw std::runtime_error("no highlight in " + id);
}

Element& CaptureTest::highlightAround(const std::string& id) {
  Element* parent = pageById(id).parentElement();
  if (parent == nullptr || !parent->hasTag("VINDARA")) throw std::runtime_error(id + " is not highlighted");
  return *parent;
}

bool CaptureTest::dispatch(Node& target, const std::string& type, int button, bool ctrl, int x, int y,
                           int keyCode) {
  Event event;
  event.type = type;
  event.target = &target;
  event.button = button;
  event.ctrlKey = ctrl;
  event.clientX = x;
  event.clientY = y;
  event.keyCode = keyCode;
  return target.ownerDocument()->dispatchEvent(event);
}

}  // namespace vindara::testing::capture
