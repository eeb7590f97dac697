#include "platform/registry/HiveText.h"

#include <gtest/gtest.h>

namespace platform::registry {
namespace {

TEST(HiveText, EveryKindOfValueAndAwkwardNameSurvivesARoundTrip) {
  RegistryKey hive;
  RegistryKey* key = hive.create("CLSID\\{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31}\\Inproc Server");
  ASSERT_NE(key, nullptr);
  key->setValue("", RegistryValue::text("/opt/with \"quotes\" \\ and\nnew line \xC3\xA9"));
  key->setValue("Bar=Size", RegistryValue::binary(std::string("\xF5\x00\x00\x00", 4)));
  key->setValue("Count", RegistryValue::numberValue(4294967295u));
  hive.create("Empty Key");
  hive.setValue("AtTheRoot", RegistryValue::text("x"));

  const std::string text = writeHiveText(hive);
  const auto back = readHiveText(text);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(writeHiveText(*back), text);
  const RegistryKey* read = back->find("clsid\\{3f0a9c21-7b44-4e1d-9a62-5c8e1b7d0a31}\\INPROC SERVER");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->name(), "Inproc Server");
  EXPECT_EQ(*read->value(""), *key->value(""));
  EXPECT_EQ(read->value("bar=size")->bytes, std::string("\xF5\x00\x00\x00", 4));
  EXPECT_EQ(read->value("Count")->number, 4294967295u);
  EXPECT_NE(back->find("Empty Key"), nullptr);
  EXPECT_EQ(back->value("AtTheRoot")->bytes, "x");
}

TEST(HiveText, MalformedTextsAreRefused) {
  const char* kBad[] = {
      "@=s\"value before any key\"\n",
      "[Key]\nnot a value\n",
      "[Key]\n\"\"=s\"empty name\"\n",
      "[Key]\n@=q\"bad type\"\n",
      "[Key]\n@=b\"f\"\n",
      "[Key]\n@=b\"zz\"\n",
      "[Key]\n@=d\"12x\"\n",
      "[Key]\n@=d\"99999999999\"\n",
      "[Key]\n@=s\"unterminated\n",
      "[Key]\n@=s\"bad \\q escape\"\n",
      "[Key]\n@=s\"x\" trailing\n",
      "[Key\\\\Double]\n",
      "[Key\n",
  };
  for (const char* text : kBad) EXPECT_FALSE(readHiveText(text)) << text;
  EXPECT_TRUE(readHiveText(""));
}

}  // namespace
}  // namespace platform::registry
