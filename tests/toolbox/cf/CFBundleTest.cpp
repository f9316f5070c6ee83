// CFBundleTest.cpp - the main bundle: the installed share folder, a made-up one with two localizations,
// and the string-table format.
#include "toolbox/cf/CFBundle.h"

#include "tests/toolbox/cf/BundleTestSupport.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Takes over the reference passed in and releases it, so it fits results of Copy and Create calls.
// A string from a Get call is only lent and goes to CFStringToUTF8 directly. The null check covers
// the release alone; CFStringToUTF8 is still called with the null.
std::string UTF8(CFStringRef s)
{
    // The text is copied out first, because the release may drop the last reference and the
    // string's storage with it.
    std::string out = CFStringToUTF8(s);
    if (s)
        CFRelease(s);
    return out;
}

using bundle_test::EnvGuard;
using bundle_test::WriteFile;

}  // namespace

TEST(CFBundle, InstalledShareFolderIsTheMainBundle)
{
    // A Get call lends its result, so main is not released, while info further down comes from a
    // Copy call and is.
    CFBundleRef main = CFBundleGetMainBundle();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(CFStringToUTF8(CFBundleGetIdentifier(main)), "org.corvantine.Corvantine");
    // Compares pointers: looking the bundle up by its own identifier has to give the same object,
    // not an equal one.
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("org.corvantine.Corvantine")), main);
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.example.other")), nullptr);
    CFTypeRef version = CFBundleGetValueForInfoDictionaryKey(main, CFSTR("CFBundleShortVersionString"));
    EXPECT_EQ(CFStringToUTF8(static_cast<CFStringRef>(version)), "0.1.0");
    EXPECT_EQ(UTF8(CFCopyLocalizedString(CFSTR("Language"), "edition")), "English");

    // Neither the name nor the type argument gives an extension, and Info.plist is still found.
    // The last path component shows which file was picked.
    CFURLRef info = CFBundleCopyResourceURL(main, CFSTR("Info"), nullptr, nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(UTF8(CFURLCopyLastPathComponent(info)), "Info.plist");
    CFRelease(info);
}

TEST(CFBundle, LocalizationsResourcesAndStringTables)
{
    const test_support::ScratchFolder scratch("cfbundle");
    const fs::path root = scratch.Path();
    // The development region named here is what the lookup falls back to later, when no folder
    // matches the requested languages.
    WriteFile(root / "Info.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
              "<string>org.example.test</string><key>CFBundleDevelopmentRegion</key><string>en</string>"
              "</dict></plist>");
    WriteFile(root / "LCID2l.plist", "<plist/>");
    WriteFile(root / "Icons" / "chart.icns", "x");
    // "Only English" is left out of the Japanese table on purpose, so that a lookup has to move on
    // to the next language for that one key.
    WriteFile(root / "en.lproj" / "Localizable.strings",
              "\"Language\" = \"English\";\n\"Only English\" = \"en\";\n");
    WriteFile(root / "en.lproj" / "help.html", "en");
    WriteFile(root / "ja.lproj" / "Localizable.strings", "\"Language\" = \"Japanese\";\n");
    WriteFile(root / "ja.lproj" / "toolbarlabels.strings", "/* labels */ \"print\" = \"\\u5370\\u5237\";");
    WriteFile(root / "ja.lproj" / "help.html", "ja");
    WriteFile(root / "secret.txt", "outside");

    // Both variables must be set before CFBundleGetMainBundle is called, as the bundle it returns
    // depends on them. The guards are declared after scratch, so they restore the variables before
    // the folder object is destroyed.
    EnvGuard share("CORVANTINE_SHARE", root.string());
    // There is no ja_JP.lproj, so ja_JP has to match the plainer ja.lproj. The second entry, en,
    // serves what Japanese lacks.
    EnvGuard language("LANGUAGE", "ja_JP:en");
    CFBundleRef b = CFBundleGetMainBundle();
    EXPECT_EQ(CFStringToUTF8(CFBundleGetIdentifier(b)), "org.example.test");
    // The default value differs from the table's text, so "Japanese" can only come from the ja
    // table.
    EXPECT_EQ(UTF8(CFBundleCopyLocalizedString(b, CFSTR("Language"), CFSTR("English"), CFSTR("Localizable"))),
              "Japanese");
    // The ja table has no such key and the en table answers. Had both missed, the result would be
    // the key, "Only English", and not "en".
    EXPECT_EQ(UTF8(CFBundleCopyLocalizedString(b, CFSTR("Only English"), nullptr, nullptr)), "en");
    EXPECT_EQ(UTF8(CFBundleCopyLocalizedString(b, CFSTR("print"), nullptr, CFSTR("toolbarlabels"))), "印刷");
    EXPECT_EQ(UTF8(CFBundleCopyLocalizedString(b, CFSTR("Missing"), CFSTR("Fallback"), nullptr)), "Fallback");
    // A table that does not exist is no error; the key itself comes back.
    EXPECT_EQ(UTF8(CFBundleCopyLocalizedString(b, CFSTR("Missing"), CFSTR(""), CFSTR("nosuchtable"))), "Missing");

    // Both language folders hold help.html, so the path tells which one won: the first language in
    // the list.
    CFURLRef help = CFBundleCopyResourceURL(b, CFSTR("help"), CFSTR("html"), nullptr);
    ASSERT_NE(help, nullptr);
    EXPECT_NE(CFURLPathUTF8(help).find("/ja.lproj/help.html"), std::string::npos);
    CFRelease(help);
    // The extension may also be part of the name, with no type given. The file lies beside the
    // language folders, so unlocalized resources are searched as well.
    CFURLRef table = CFBundleCopyResourceURL(b, CFSTR("LCID2l.plist"), nullptr, nullptr);
    EXPECT_NE(table, nullptr);
    CFRelease(table);
    CFURLRef icon = CFBundleCopyResourceURL(b, CFSTR("chart"), CFSTR("icns"), CFSTR("Icons"));
    EXPECT_NE(icon, nullptr);
    CFRelease(icon);
    EXPECT_EQ(CFBundleCopyResourceURL(b, CFSTR("absent"), nullptr, nullptr), nullptr);
    EXPECT_EQ(CFBundleCopyResourceURL(b, CFSTR("secret"), CFSTR("txt"), CFSTR("../cfbundle")), nullptr);
    EXPECT_EQ(CFBundleCopyResourceURL(b, CFSTR(".."), nullptr, nullptr), nullptr);

    {
        // Neither de nor fr has a folder here. The guard hides the outer LANGUAGE for this block
        // only.
        EnvGuard english("LANGUAGE", "de:fr");
        CFBundleRef other = CFBundleGetMainBundle();
        EXPECT_EQ(UTF8(CFCopyLocalizedString(CFSTR("Language"), "")), "English");   // development region
        EXPECT_TRUE(CFEqual(CFBundleGetIdentifier(b), CFSTR("org.example.test")));  // the old bundle stays valid
        EXPECT_NE(other, b);
    }
}

TEST(CFBundle, StringTableFormat)
{
    // The parser fills a dictionary that the caller owns. The same one takes part in each parse
    // below, so entries from earlier calls stay in it.
    CFMutableDictionaryRef d =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    std::string errors;
    const std::string text = "\xEF\xBB\xBF// comment\n"
                             "\"quote\" = \"say \\\"hi\\\"\\n\\ttab\";\n"
                             "/* block\n comment */ \"multi\"\n=\n\"line\" ;\n"
                             "oops = \"x\";\n"
                             "\"emoji\" = \"\\uD83D\\uDE00 caf\xC3\xA9\";\n"
                             "\"dup\" = \"one\"; \"dup\" = \"two\";\n"
                             "\"missing semicolon\" = \"v\"\n";
    EXPECT_FALSE(ParseStringTable(text, d, &errors));
    EXPECT_EQ(CFStringToUTF8(static_cast<CFStringRef>(CFDictionaryGetValue(d, CFSTR("quote")))), "say \"hi\"\n\ttab");
    EXPECT_EQ(CFStringToUTF8(static_cast<CFStringRef>(CFDictionaryGetValue(d, CFSTR("multi")))), "line");
    EXPECT_EQ(CFStringToUTF8(static_cast<CFStringRef>(CFDictionaryGetValue(d, CFSTR("emoji")))), "😀 café");
    // For a repeated key the later entry wins.
    EXPECT_EQ(CFStringToUTF8(static_cast<CFStringRef>(CFDictionaryGetValue(d, CFSTR("dup")))), "two");
    // Without its semicolon an entry is dropped whole, though key and value were both read.
    EXPECT_EQ(CFDictionaryGetValue(d, CFSTR("missing semicolon")), nullptr);
    EXPECT_NE(errors.find("line 7:"), std::string::npos);
    EXPECT_NE(errors.find("line 10:"), std::string::npos);

    errors.clear();
    EXPECT_FALSE(ParseStringTable("\"a\" = \"unterminated", d, &errors));
    // An open comment fails the parse even after a complete entry.
    EXPECT_FALSE(ParseStringTable("\"a\" = \"b\"; /* open", d, &errors));
    EXPECT_TRUE(ParseStringTable("", d, &errors));
    CFRelease(d);
}
