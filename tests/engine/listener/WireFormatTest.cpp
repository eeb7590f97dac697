#include "engine/listener/VdWireReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the reader's events as text: "H:PAGE:5:12", "B:...", "M:PAGE".
struct RecordingSink : Vdra::VdWireReader::Sink {
  std::vector<std::string> events;
  std::string body;

  void onHeader(const Vdra::VdWireHeader& h) override {
    events.push_back("H:" + std::string(h.commandText()) + ":" + std::to_string(h.number) + ":" +
                     std::to_string(h.length));
    body.clear();
  }
  void onBody(std::string_view piece) override {
    EXPECT_FALSE(piece.empty());
    body.append(piece);
  }
  void onMessage(const Vdra::VdWireHeader& h) override {
    events.push_back("M:" + std::string(h.commandText()) + ":" + body);
  }
};

const std::string kStream =
    Vdra::encodeWireMessage("PEND", 7, "") + Vdra::encodeWireMessage("PAGE", 8, "http://a/\n<p>x</p>") +
    Vdra::encodeWireMessage("SRCH", 3, "tv") + Vdra::encodeWireMessage("XXXX", 0xBEEF, "ignored");

const std::vector<std::string> kEvents = {
    "H:PEND:7:0", "M:PEND:",   "H:PAGE:8:18",    "M:PAGE:http://a/\n<p>x</p>",
    "H:SRCH:3:2", "M:SRCH:tv", "H:XXXX:48879:7", "M:XXXX:ignored",
};

TEST(WireFormat, EncodesHeaderAndReplyLittleEndian) {
  EXPECT_EQ(Vdra::encodeWireHeader("PAGE", 0x0102, 0x03040506),
            std::string("PAGE\x02\x01\x06\x05\x04\x03", 10));
  EXPECT_EQ(Vdra::encodeWireReply(5), std::string("\x01\x00\x00\x00\x05\x00\x59", 7));
  EXPECT_EQ(Vdra::kWireGreeting.size(), 22u);
}

TEST(WireFormat, DecodesWhatItEncodes) {
  const Vdra::VdWireHeader header =
      Vdra::decodeWireHeader(Vdra::encodeWireHeader("TMPL", 0xBEEF, 0xFFFFFFFF));
  EXPECT_EQ(header.commandText(), "TMPL");
  EXPECT_EQ(header.number, 0xBEEF);
  EXPECT_EQ(header.length, 0xFFFFFFFFu);
  EXPECT_EQ(Vdra::decodeWireReply(Vdra::encodeWireReply(0x0102)), 0x0102);
  // Not a reply: wrong size, wrong leading count, wrong final letter.
  for (const std::string& bad :
       {std::string("\x01\x00\x00\x00\x05\x00", 6), std::string("\x02\x00\x00\x00\x05\x00Y", 7),
        std::string("\x01\x00\x00\x00\x05\x00N", 7)}) {
    EXPECT_EQ(Vdra::decodeWireReply(bad), std::nullopt);
  }
}

TEST(WireFormat, ReaderGivesTheSameMessagesWhateverTheSplit) {
  {
    RecordingSink sink;
    Vdra::VdWireReader reader;
    ASSERT_TRUE(reader.feed(kStream, sink));
    EXPECT_EQ(sink.events, kEvents);
  }
  for (std::size_t cut = 0; cut <= kStream.size(); ++cut) {
    for (std::size_t second = cut; second <= kStream.size(); second += 7) {
      RecordingSink sink;
      Vdra::VdWireReader reader;
      ASSERT_TRUE(reader.feed(std::string_view(kStream).substr(0, cut), sink));
      ASSERT_TRUE(reader.feed(std::string_view(kStream).substr(cut, second - cut), sink));
      ASSERT_TRUE(reader.feed(std::string_view(kStream).substr(second), sink));
      EXPECT_EQ(sink.events, kEvents) << "cuts at " << cut << " and " << second;
      EXPECT_FALSE(reader.inBody());
    }
  }
  RecordingSink sink;
  Vdra::VdWireReader reader;
  for (char byte : kStream) ASSERT_TRUE(reader.feed(std::string_view(&byte, 1), sink));
  EXPECT_EQ(sink.events, kEvents);
}

TEST(WireFormat, LengthAboveTheCapStopsTheStream) {
  RecordingSink sink;
  Vdra::VdWireReader reader;
  const std::string atCap = Vdra::encodeWireHeader("PAGE", 1, Vdra::kWireMaxBody);
  EXPECT_TRUE(reader.feed(atCap, sink));
  EXPECT_TRUE(reader.inBody());

  Vdra::VdWireReader fresh;
  RecordingSink other;
  const std::string tooLong = Vdra::encodeWireHeader("PAGE", 1, Vdra::kWireMaxBody + 1) + "more";
  EXPECT_FALSE(fresh.feed(tooLong, other));
  EXPECT_TRUE(fresh.tooLong());
  EXPECT_EQ(fresh.header().length, Vdra::kWireMaxBody + 1);
  EXPECT_TRUE(other.events.empty());
  EXPECT_FALSE(fresh.feed(Vdra::encodeWireMessage("PEND", 1, ""), other));
}

TEST(WireFormat, ResetDropsAPartialMessage) {
  RecordingSink sink;
  Vdra::VdWireReader reader;
  reader.feed(Vdra::encodeWireHeader("TMPL", 1, 100) + "pn^", sink);
  reader.reset();
  reader.feed(Vdra::encodeWireMessage("PEND", 2, ""), sink);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"H:TMPL:1:100", "H:PEND:2:0", "M:PEND:"}));
}

}  // namespace
