#include "platform/registry/RegistrarScript.h"

#include <gtest/gtest.h>

#include "platform/registry/HiveText.h"

namespace platform::registry {
namespace {

const RegistrarScript::Replacements kReplacements = {{"MODULE", "/opt/v/lib it.so"}};

struct ScriptCase {
  const char* what;
  const char* seed;  // HKEY_CLASSES_ROOT before, as hive text
  const char* script;
  const char* registered;  // after registering (twice gives the same)
  const char* unregistered;
};

const ScriptCase kCases[] = {
    {"nesting, the three value types, quoting and replacements", "",
     "HKCR { Top = s 'It''s %MODULE%' { 'Two Words' { val Bin = b 'f500' val Num = d '0x10' "
     "val 'Per%%cent' = s '100%%' } } }",
     "[Top]\n@=s\"It's /opt/v/lib it.so\"\n[Top\\Two Words]\n\"Bin\"=b\"f500\"\n\"Num\"=d\"16\"\n"
     "\"Per%cent\"=s\"100%\"\n",
     ""},
    {"ForceRemove replaces the key with everything below it",
     "[Shared]\n[Shared\\Mine]\n\"Stray\"=s\"x\"\n[Shared\\Mine\\Old]\n",
     "HKCR { NoRemove Shared { ForceRemove Mine = s 'new' { Sub } } }",
     "[Shared]\n[Shared\\Mine]\n@=s\"new\"\n[Shared\\Mine\\Sub]\n", "[Shared]\n"},
    {"NoRemove and shared parents keep what others wrote", "[CLSID]\n[CLSID\\{Other}]\n@=s\"theirs\"\n",
     "HKEY_CLASSES_ROOT { NoRemove CLSID { Mine = s 'm' { val V = s '1' } ForceRemove {Gone} } }",
     "[CLSID]\n[CLSID\\Mine]\n@=s\"m\"\n\"V\"=s\"1\"\n[CLSID\\{Gone}]\n[CLSID\\{Other}]\n@=s\"theirs\"\n",
     "[CLSID]\n[CLSID\\{Other}]\n@=s\"theirs\"\n"},
    {"a plain key stays while an unrelated subkey is under it", "[Plain]\n[Plain\\Foreign]\n",
     "hkcr { Plain { Mine } }", "[Plain]\n[Plain\\Foreign]\n[Plain\\Mine]\n", "[Plain]\n[Plain\\Foreign]\n"},
    {"val removed from a kept key at unregistration", "[Keep]\n\"Other\"=s\"o\"\n",
     "HKCR { NoRemove Keep { val Mine = s 'm' } }", "[Keep]\n\"Mine\"=s\"m\"\n\"Other\"=s\"o\"\n",
     "[Keep]\n\"Other\"=s\"o\"\n"},
};

TEST(RegistrarScript, RegistersOnceAndUnregistersWhatItWrote) {
  for (const ScriptCase& c : kCases) {
    std::string error;
    const auto script = RegistrarScript::parse(c.script, kReplacements, &error);
    ASSERT_TRUE(script) << c.what << ": " << error;
    Registry registry;
    registry[Hive::ClassesRoot] = std::move(*readHiveText(c.seed));
    script->registerIn(registry);
    EXPECT_EQ(writeHiveText(registry[Hive::ClassesRoot]), c.registered) << c.what;
    script->registerIn(registry);
    EXPECT_EQ(writeHiveText(registry[Hive::ClassesRoot]), c.registered) << c.what << " (twice)";
    script->unregisterIn(registry);
    EXPECT_EQ(writeHiveText(registry[Hive::ClassesRoot]), c.unregistered) << c.what;
  }
}

TEST(RegistrarScript, RootsChooseTheHive) {
  const auto script = RegistrarScript::parse("HKLM { A } HKCU { B } HKEY_CLASSES_ROOT { C }", {});
  ASSERT_TRUE(script);
  Registry registry;
  script->registerIn(registry);
  EXPECT_NE(registry[Hive::LocalMachine].find("A"), nullptr);
  EXPECT_NE(registry[Hive::CurrentUser].find("B"), nullptr);
  EXPECT_NE(registry[Hive::ClassesRoot].find("C"), nullptr);
  EXPECT_EQ(registry[Hive::ClassesRoot].find("A"), nullptr);
}

TEST(RegistrarScript, BadScriptsAreRefusedWithAReason) {
  struct Bad {
    const char* script;
    const char* reason;
  };
  const Bad kBad[] = {
      {"HKXX { A }", "root key"},
      {"HKCR { A ", "missing }"},
      {"HKCR { A = s '%NOPE%' }", "unknown replacement"},
      {"HKCR { A = s '50%' }", "unpaired %"},
      {"HKCR { A = x 'v' }", "unknown value type"},
      {"HKCR { A = b 'f50' }", "odd number"},
      {"HKCR { A = b 'zz' }", "bad binary"},
      {"HKCR { A = d '12a' }", "bad number"},
      {"HKCR { 'A\\B' }", "bad key name"},
      {"HKCR { A = s 'open }", "unterminated"},
      {"HKCR { A { val B s 'x' } }", "expected ="},
      {"HKCR\n{\n  = }", "line 3: expected a key name"},
  };
  for (const Bad& bad : kBad) {
    std::string error;
    EXPECT_FALSE(RegistrarScript::parse(bad.script, kReplacements, &error)) << bad.script;
    EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.script << " gave: " << error;
  }
}

}  // namespace
}  // namespace platform::registry
