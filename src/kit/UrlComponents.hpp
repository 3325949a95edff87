#pragma once
// An address split into its parts, as the platform splits one: scheme, user, host, port,
// path, query and fragment. Only the printable ASCII characters an address may hold are
// accepted, with well-formed percent escapes; anything else makes no components. Parts
// keep their percent escapes, so that no decoded byte can reach a log line.
#include <optional>
#include <string>
#include <string_view>

namespace kit {

struct UrlComponents {
    std::optional<std::string> scheme;
    std::optional<std::string> user;
    std::optional<std::string> host;        // present, perhaps empty, when there is an authority
    std::optional<std::string> port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    // None when the text is not an address.
    static std::optional<UrlComponents> parse(std::string_view text);
    // "{scheme = s, host = h, path = /p, query = q}": the parts that are present.
    std::string description() const;
};

}
