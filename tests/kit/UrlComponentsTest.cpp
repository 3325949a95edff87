/*
 * Checks an address parser from both sides: well-formed addresses are split and compared through a
 * one-line description of their parts, and malformed ones must give no result. In the description
 * an absent part is left out, while an empty one is printed with nothing after its equals sign.
 */
#include "kit/UrlComponents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(UrlComponents, splitsAnAddressIntoItsParts)
{
    // Two slashes are enough to give a host, even an empty one. Escapes are checked but not
    // decoded, so h%41me stays as written.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"vandryquest://home", "{scheme = vandryquest, host = home, path = }"},
        {"https://eve@example.org:8443/a/b?x=1&y=2#top",
         "{scheme = https, user = eve, host = example.org, port = 8443, path = /a/b, query = x=1&y=2, fragment = top}"},
        {"https://[::1]:80/", "{scheme = https, host = [::1], port = 80, path = /}"},
        {"mailto:eve@example.org", "{scheme = mailto, path = eve@example.org}"},
        {"/relative/path?q", "{path = /relative/path, query = q}"},
        {"vandryquest://h%41me", "{scheme = vandryquest, host = h%41me, path = }"},
        {"vandryquest://", "{scheme = vandryquest, host = , path = }"},
    };
    for (const auto& [text, description] : cases) {
        SCOPED_TRACE(text);
        const auto parts = kit::UrlComponents::parse(text);
        ASSERT_TRUE(parts);
        EXPECT_EQ(parts->description(), description);
    }
}

TEST(UrlComponents, refusesWhatIsNotAnAddress)
{
    // The explicit length of 11 keeps the zero byte and the letter after it; without it the string
    // would end before the zero.
    for (const std::string& text : std::vector<std::string>{"vandry quest://home", "vandryquest://home\n", "vandryquest://h%4", "vandryquest://h%zzme",
                                   "https://example.org:80a/", "https://[::1/", "https://ex[a]mple.org/", "caf\xc3\xa9://x",
                                   "https://example.org/<script>", std::string("https://a\0b", 11)}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(kit::UrlComponents::parse(text));
    }
}
