/*
 * Checks how buildUrl joins the fields of a URL and which schemes enable the server field. A table
 * of UrlFields is run through buildUrl and compared with the exact text; fields a case does not
 * name keep their defaults, so its expectation rests on those too. The second test walks the
 * scheme list itself.
 */
#include "core/Url.h"

#include <gtest/gtest.h>

using core::UrlFields;

namespace {

TEST(BuildUrl, PartsInOrder) {
    struct Case {
        const char* name;
        UrlFields f;
        const char* url;
    };
    const Case cases[] = {
        {"as opened, nothing typed", {}, "http://"},
        {"server port file anchor",
         {.server = "www.x.de", .port = "8080", .file = "a/b.htm", .anchor = "top"},
         "http://www.x.de:8080/a/b.htm#top"},
        {"empty port writes no colon", {.server = "x.de", .port = ""}, "http://x.de"},
        {"disabled port is left out",
         {.server = "x.de", .portEnabled = false, .port = "80"},
         "http://x.de"},
        {"Keine with file and anchor",
         {.scheme = "Keine",
          .serverEnabled = false,
          .server = "x.de",
          .portEnabled = false,
          .port = "80",
          .file = "a.htm",
          .anchor = "b"},
         "/a.htm#b"},
        {"no scheme selected", {.scheme = "", .server = "x.de"}, "x.de"},
        {"mailto", {.scheme = "mailto:", .server = "anna@x.de"}, "mailto:anna@x.de"},
        {"news", {.scheme = "news:", .server = "de.comp.lang"}, "news:de.comp.lang"},
        {"file with a drive path",
         {.scheme = "file://", .file = "C:/Seiten/a.htm"},
         "file:///C:/Seiten/a.htm"},
        // An absolute path brings its own slash: three, not four.
        {"file with an absolute path",
         {.scheme = "file://", .file = "/home/anna/a.htm"},
         "file:///home/anna/a.htm"},
        {"file with a host and an absolute path",
         {.scheme = "file://", .server = "localhost", .file = "/home/a.htm"},
         "file://localhost/home/a.htm"},
        {"other schemes keep the separating slash",
         {.scheme = "ftp://", .file = "/pub"},
         "ftp:////pub"},
        {"anchor only", {.scheme = "Keine", .serverEnabled = false, .anchor = "x"}, "#x"},
        {"texts unchanged", {.server = "a b\"c"}, "http://a b\"c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::buildUrl(c.f), c.url) << c.name;
    }
}

TEST(BuildUrl, SchemesAndWhichEnableTheServer) {
    // Stops the test on a wrong size, before the list is indexed.
    ASSERT_EQ(core::kUrlSchemes.size(), 11u);
    EXPECT_EQ(core::kUrlSchemes[1], "http://");
    EXPECT_FALSE(core::schemeEnablesServer("Keine"));
    // Starts at 1 because "Keine", checked by name above, is the one scheme expected to disable
    // the server.
    for (std::size_t i = 1; i < core::kUrlSchemes.size(); ++i) {
        EXPECT_TRUE(core::schemeEnablesServer(core::kUrlSchemes[i])) << core::kUrlSchemes[i];
    }
}

}  // namespace
