// The events of capture mode on both pages, the drag boxes, the field menu, and how capture
// mode ends.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaptureFixture.h"

namespace vindara::testing::capture {
namespace {

using vdrabar::PageCapture;

constexpr const char* kShopPage =
    "<div id=top><p id=name>Blue shoe</p><p id=price>Price: 10</p>"
    "<a id=link href=\"/next\">next <b id=bold>page</b></a>"
    "<form id=form action=\"/buy\"><input id=qty value=1><input id=buy type=submit value=Buy></form>"
    "<img id=pic src=\"/shoe.png\"></div>";

TEST_F(CaptureTest, DefaultActionsAreSuppressedOnlyWhileCapturing) {
  visit(kShopPage);
  EXPECT_TRUE(dispatch(pageById("bold"), "click", 1));
  ASSERT_EQ(capture->mapPage(), 0);
  // A click on a link's text (its highlight), a submit button, a drag: on both pages.
  EXPECT_FALSE(dispatch(highlightIn("bold"), "click", 1));
  EXPECT_FALSE(dispatch(pageById("buy"), "click", 1));
  EXPECT_FALSE(dispatch(pageById("pic"), "dragstart", 1));
  EXPECT_FALSE(dispatch(barById("map_pp"), "click", 1));
  // A key, a move or a press elsewhere keeps its default action.
  EXPECT_TRUE(dispatch(pageById("qty"), "keydown", 0, false, 0, 0, 'A'));
  EXPECT_TRUE(dispatch(pageById("name"), "mousedown", 1));
  ASSERT_EQ(capture->unmapPage(), 0);
  EXPECT_TRUE(dispatch(pageById("bold"), "click", 1));
  EXPECT_TRUE(dispatch(barById("map_pp"), "click", 1));
}

TEST_F(CaptureTest, MouseOverAndMoveStopAtTheFirstSink) {
  visit(kShopPage);
  ASSERT_EQ(capture->mapPage(), 0);
  std::vector<std::string> heard;
  const auto cookie =
      page().documentElement()->registerEventSink([&heard](Event& event) { heard.push_back(event.type); });
  for (const char* type : {"mouseover", "mousemove", "mouseup"}) {
    dispatch(pageById("bold"), type);
    dispatch(highlightIn("name"), type);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"mouseup", "mouseup"}));
  page().documentElement()->unregisterEventSink(cookie);
}

TEST_F(CaptureTest, LeftPressOnAHighlightSelectsOtherButtonsDoNot) {
  visit(kShopPage);
  ASSERT_EQ(capture->mapPage(), 0);
  Event right;
  right.type = "mousedown";
  right.target = &highlightIn("name");
  right.button = 2;
  page().dispatchEvent(right);
  EXPECT_FALSE(capture->dragging());
  EXPECT_TRUE(right.returnValue);
  Event left = right;
  left.button = 1;
  EXPECT_FALSE(page().dispatchEvent(left));
  EXPECT_TRUE(left.cancelBubble);
  EXPECT_TRUE(capture->dragging());
}

struct BoxPosition {
  long bodyLeft, bodyTop, rootLeft, rootTop;
  int x, y;
  const char* left;
  const char* top;
};

void PrintTo(const BoxPosition& c, std::ostream* out) {
  *out << c.x << "," << c.y << " -> " << c.left << "," << c.top;
}

class CaptureBoxPosition : public CaptureTest, public ::testing::WithParamInterface<BoxPosition> {};

TEST_P(CaptureBoxPosition, FollowsTheMouseWithTheScrollOffsets) {
  const BoxPosition& c = GetParam();
  visit(kShopPage);
  page().body()->setScrollLeft(c.bodyLeft);
  page().body()->setScrollTop(c.bodyTop);
  page().documentElement()->setScrollLeft(c.rootLeft);
  page().documentElement()->setScrollTop(c.rootTop);
  ASSERT_EQ(capture->mapPage(), 0);
  dispatch(highlightIn("price"), "mousedown", 1, false, c.x, c.y);
  const Element& box = pageById("vindaraDragDrop");
  EXPECT_EQ(box.styleProperty("left"), c.left);
  EXPECT_EQ(box.styleProperty("top"), c.top);
}

INSTANTIATE_TEST_SUITE_P(Table, CaptureBoxPosition,
                         ::testing::Values(BoxPosition{0, 0, 0, 0, 0, 0, "5px", "5px"},
                                           BoxPosition{0, 100, 7, 0, 10, 20, "22px", "125px"},
                                           BoxPosition{3, 4, 30, 40, -50, -60, "-12px", "-11px"},
                                           BoxPosition{2000000000, 2000000000, 2000000000, 0, 5, 5,
                                                       "4000000010px", "2000000010px"}));

TEST_F(CaptureTest, MovingBetweenThePagesSwapsTheDragBoxes) {
  visit(kShopPage);
  ASSERT_EQ(capture->mapPage(), 0);
  Element& pageBox = pageById("vindaraDragDrop");
  Element& barBox = barById("vindaraBarDragDrop");
  dispatch(highlightIn("price"), "mousedown", 1, false, 10, 10);
  ASSERT_TRUE(capture->dragging());

  // Over the bar page: its box shows at the mouse, the page's hides; moves move it.
  dispatch(barById("map_pp"), "mouseover", 0, false, 40, 50);
  EXPECT_EQ(barBox.styleProperty("visibility"), "visible");
  EXPECT_EQ(pageBox.styleProperty("visibility"), "hidden");
  EXPECT_EQ(barBox.styleProperty("left"), "45px");
  dispatch(barById("map_pd"), "mousemove", 0, false, 60, 70);
  EXPECT_EQ(barBox.styleProperty("top"), "75px");
  EXPECT_EQ(pageBox.styleProperty("top"), "15px");

  // Back over the page: the other way round.
  dispatch(pageById("top"), "mouseover", 0, false, 80, 90);
  EXPECT_EQ(pageBox.styleProperty("visibility"), "visible");
  EXPECT_EQ(barBox.styleProperty("visibility"), "hidden");
  EXPECT_EQ(pageBox.styleProperty("left"), "85px");
  dispatch(highlightIn("name"), "mousemove", 0, false, 100, 110);
  EXPECT_EQ(pageBox.styleProperty("top"), "115px");
  EXPECT_EQ(barBox.styleProperty("top"), "75px");
}

TEST_F(CaptureTest, EscDropsNothing) {
  visit(kShopPage);
  ASSERT_EQ(capture->mapPage(), 0);
  const std::string barBefore = barPage().body()->outerHtml();
  press(highlightIn("price"));
  dispatch(pageById("qty"), "keydown", 0, false, 0, 0, 'X');
  EXPECT_TRUE(capture->dragging());
  dispatch(barById("map_pp"), "keydown", 0, false, 0, 0, 27);
  EXPECT_FALSE(capture->dragging());
  EXPECT_EQ(barPage().body()->outerHtml(), barBefore);
  EXPECT_EQ(pageById("vindaraDragDrop").styleProperty("visibility"), "hidden");
}

// --- The field menu -------------------------------------------------------------------------

constexpr const char* kAllItems =
    "32768:Item(Required);32770:Price(Required);32769:Description;32774:Image;32771:Discount;32772:Tax;"
    "32773:Shipping;32775:Coupon;32776:Review;32777:Other;";

TEST_F(CaptureTest, RightClickOnAHighlightOffersTheFieldMenu) {
  visit(kShopPage);
  ASSERT_EQ(capture->mapPage(), 0);
  // An ordinary part of the page gets no menu at all.
  EXPECT_FALSE(dispatch(pageById("top"), "contextmenu", 2));
  EXPECT_FALSE(capture->dragging());

  EXPECT_TRUE(dispatch(highlightIn("price"), "contextmenu", 2, false, 30, 40));
  EXPECT_TRUE(capture->dragging());
  host.services->menuAnswers.push_back(32771);  // Discount
  com::ComPtr<browser::IDocHostUIHandler> target = host.visited->defaultHandler();
  EXPECT_EQ(capture->ShowContextMenu(0, {300, 400}, target.get(), &highlightIn("price")), com::S_OK);
  EXPECT_EQ(host.record->linesStartingWith("menu"),
            std::vector<std::string>{std::string("menu 5 300,400 ") + kAllItems + " -> 32771"});
  EXPECT_EQ(barById("map_pdi").value(), "Price: 10");
  EXPECT_EQ(barById("map_pdip").value(), "BODY[1]/DIV[1]/P[2]");
  EXPECT_FALSE(capture->dragging());

  // With a drag in progress the right click changes nothing and the menu follows.
  press(highlightIn("name"));
  EXPECT_TRUE(dispatch(highlightIn("price"), "contextmenu", 2));
  EXPECT_EQ(pageById("vindaraDragDrop").innerHtml().find("Price"), std::string::npos);
  // Dismissed: the drag ends, no field changes.
  const std::string barBefore = barPage().body()->outerHtml();
  EXPECT_EQ(capture->ShowContextMenu(0, {1, 2}, target.get(), &highlightIn("price")), com::S_OK);
  EXPECT_FALSE(capture->dragging());
  EXPECT_EQ(barPage().body()->outerHtml().find("Blue shoe"), std::string::npos);
  EXPECT_NE(barBefore.find("Blue shoe"), std::string::npos);  // only the drag box had carried it
}

TEST_F(CaptureTest, RightClickOnAnImageOrInputSelectsIt) {
  visit(kShopPage);
  ASSERT_EQ(capture->mapPage(), 0);
  EXPECT_TRUE(dispatch(pageById("qty"), "contextmenu", 2));
  capture->onFieldMenu(32777);  // Other
  EXPECT_EQ(barById("map_po").value(), "1");
  EXPECT_EQ(barById("map_pop").value(), "BODY[1]/DIV[1]/FORM[1]/INPUT[1]");
  EXPECT_TRUE(dispatch(pageById("pic"), "contextmenu", 2));
  capture->onFieldMenu(32774);  // Image
  EXPECT_EQ(*barById("map_pimg").attribute("src"), "http://shop.example/shoe.png");
  EXPECT_EQ(barById("map_pimgp").value(), "BODY[1]/DIV[1]/IMG[1]");
  capture->onFieldMenu(99999);  // no drag, unknown command: nothing
  EXPECT_FALSE(capture->dragging());
  // On the bar page: no menu over its text, its own menu over its fields, nothing selected.
  EXPECT_FALSE(dispatch(barById("form2"), "contextmenu", 2));
  EXPECT_TRUE(dispatch(barById("map_pp"), "contextmenu", 2));
  EXPECT_TRUE(dispatch(barById("map_pimg"), "contextmenu", 2));
  EXPECT_FALSE(capture->dragging());
}

TEST_F(CaptureTest, ContextMenuOutsideCaptureAndWithoutAWindow) {
  visit(kShopPage);
  com::ComPtr<browser::IDocHostUIHandler> target = host.visited->defaultHandler();
  // Outside capture mode the browser's own handler answers.
  EXPECT_EQ(capture->ShowContextMenu(1, {3, 4}, target.get(), &pageById("pic")), com::S_FALSE);
  EXPECT_EQ(host.record->linesStartingWith("default ShowContextMenu"),
            std::vector<std::string>{"default ShowContextMenu 1 3,4 IMG"});
  ASSERT_EQ(capture->mapPage(), 0);
  press(highlightIn("price"));
  EXPECT_EQ(capture->ShowContextMenu(0, {3, 4}, nullptr, nullptr), com::S_FALSE);
  host.services.reset();
  EXPECT_EQ(capture->ShowContextMenu(0, {3, 4}, target.get(), nullptr), com::S_FALSE);
  EXPECT_TRUE(host.record->linesStartingWith("menu").empty());
  EXPECT_TRUE(capture->dragging());
}

// --- How capture mode ends ------------------------------------------------------------------

TEST_F(CaptureTest, NavigationAndHidingRestoreThePageAndResetTheBar) {
  visit(kShopPage);
  const std::string before = bodyHtml();
  capture->cancelCapture();
  EXPECT_TRUE(host.record->linesStartingWith("script").empty());
  ASSERT_EQ(capture->mapPage(), 0);
  press(highlightIn("price"));
  capture->cancelCapture();
  EXPECT_FALSE(capture->capturing());
  EXPECT_FALSE(capture->dragging());
  EXPECT_EQ(bodyHtml(), before);
  EXPECT_EQ(host.record->linesStartingWith("script"),
            (std::vector<std::string>{"script clearFields", "script set_buttons"}));
}

TEST_F(CaptureTest, LeavingWithoutAVisitedDocumentTellsTheUser) {
  visit(kShopPage);
  const std::string before = bodyHtml();
  ASSERT_EQ(capture->mapPage(), 0);
  com::ComPtr<HostDocument> shown = host.visited;
  host.visited.reset();
  EXPECT_EQ(capture->unmapPage(), 1);
  EXPECT_TRUE(capture->capturing());
  EXPECT_EQ(host.record->linesStartingWith("messagebox"),
            std::vector<std::string>{"messagebox Vindara Bar|the browser is too danm old!"});
  capture->cancelCapture();  // no reset of the bar either
  EXPECT_TRUE(host.record->linesStartingWith("script").empty());
  host.visited = shown;
  EXPECT_EQ(capture->unmapPage(), 0);
  EXPECT_EQ(bodyHtml(), before);
  EXPECT_EQ(capture->unmapPage(), 0);  // outside capture mode: nothing
}

// Run under AddressSanitizer, these touch no node after its page is gone.
TEST_F(CaptureTest, APageTheBrowserDroppedStaysWholeUntilCaptureEnds) {
  visit(kShopPage);
  ASSERT_EQ(capture->mapPage(), 0);
  Document* dropped = &page();
  Element& price = highlightIn("price");
  host.visited.reset();  // the browser lets go of the page
  press(price);
  EXPECT_TRUE(capture->dragging());
  EXPECT_FALSE(dispatch(*dropped->getElementById("bold"), "click", 1));
  capture->endDrag("map_pp");
  EXPECT_EQ(barById("map_pp").value(), "Price: 10");
  host.bar.reset();  // and of the bar page
  capture.reset();   // capture mode ends with the bar: both pages restored, then freed
}

TEST_F(CaptureTest, ACaptureThatGoesLeavesNoListenerBehind) {
  visit(kShopPage);
  const std::string before = bodyHtml();
  ASSERT_EQ(capture->mapPage(), 0);
  press(highlightIn("price"));
  capture.reset();
  EXPECT_EQ(bodyHtml(), before);
  EXPECT_EQ(barById("vindaraBarDragDrop").styleProperty("visibility"), "hidden");
  for (const char* type : {"click", "mouseover", "mousemove", "contextmenu", "keydown", "mousedown"}) {
    EXPECT_TRUE(dispatch(pageById("bold"), type, 1, false, 0, 0, 27)) << type;
    EXPECT_TRUE(dispatch(barById("map_pp"), type, 1, false, 0, 0, 27)) << type;
  }
}

}  // namespace
}  // namespace vindara::testing::capture
