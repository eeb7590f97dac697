#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <cstdio>
#include <string>

#include "vindaraws/detail/VdraSha1.h"

namespace {

// The report of OpenSSL's SHA-1 of `message`, printed the way the service expects.
std::string referenceReport(const std::string& message) {
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest);
  std::string report;
  char item[4];
  for (int i = 0; i < SHA_DIGEST_LENGTH; ++i) {
    std::snprintf(item, sizeof item, "%02X", digest[i]);
    if (i) report += ' ';
    report += item;
  }
  return report;
}

TEST(PasswordHash, EmptyPasswordIsTheDigestOfTheEmptyMessage) {
  const std::string report = VdraServiceClient::hashPassword("");
  EXPECT_EQ(report, "DA 39 A3 EE 5E 6B 4B 0D 32 55 BF EF 95 60 18 90 AF D8 07 09");
  EXPECT_EQ(report.size(), 59u);
}

TEST(PasswordHash, MatchesOpenSslAcrossBlockBoundaries) {
  std::string messages[] = {"abc", "secret", std::string("\xE9t\xE9\xFF", 4)};
  for (const std::string& m : messages) {
    EXPECT_EQ(VdraServiceClient::hashPassword(m), referenceReport(m)) << m;
  }
  for (std::size_t length : {1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 1000u}) {
    std::string m;
    for (std::size_t i = 0; i < length; ++i) m.push_back(static_cast<char>('a' + i % 26));
    const std::string report = VdraServiceClient::hashPassword(m);
    EXPECT_EQ(report, referenceReport(m)) << length;
    EXPECT_EQ(report.find_first_of("abcdef"), std::string::npos);
    EXPECT_NE(report.back(), ' ');
  }
}

TEST(PasswordHash, PiecewiseUpdatesAndReuseGiveTheSameDigest) {
  std::string m(200, 'q');
  Vdra::VdraSha1 sha;
  for (int round = 0; round < 2; ++round) {  // final() leaves the object ready for reset()
    sha.reset();
    sha.update(reinterpret_cast<const unsigned char*>(m.data()), 3);
    sha.update(reinterpret_cast<const unsigned char*>(m.data()) + 3, 61);
    sha.update(reinterpret_cast<const unsigned char*>(m.data()) + 64, 136);
    sha.final();
    std::string report;
    sha.reportHash(&report, Vdra::VdraSha1::kHex);
    EXPECT_EQ(report, referenceReport(m));
  }
}

TEST(PasswordHash, ReportTypes) {
  Vdra::VdraSha1 sha;
  sha.final();  // the empty message
  std::string decimal;
  sha.reportHash(&decimal, Vdra::VdraSha1::kDecimal);
  EXPECT_EQ(decimal, "218 57 163 238 94 107 75 13 50 85 191 239 149 96 24 144 175 216 7 9");
  std::string unknown;
  sha.reportHash(&unknown, 7);
  EXPECT_EQ(unknown, "Error: Unknown report type!");
  sha.reportHash(nullptr, 0);  // nothing happens
}

}  // namespace
