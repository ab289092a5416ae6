/*
 * Builds the web addresses the front end opens and hands them to the engine's link opener.
 * storePage adds an encoded id to what page joins, and open passes the finished address on
 * unchanged.
 */
#include "frontend/store_links.h"

#include <cctype>

#include "platform/engine/core/component.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/link_opener.h"

namespace bus::links {

namespace {

bool unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string percentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // A plain char may be negative, which std::isalnum must not be given and which would index
        // kHex out of range.
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            // Each remaining byte becomes a percent sign and two hex digits: '&' is 0x26, so "a&b"
            // gives "a%26b".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace

// A site written with a closing slash must not give the page a double one.
std::string page(std::string_view site, std::string_view path) {
    while (!site.empty() && site.back() == '/')
        site.remove_suffix(1);
    return std::string(site) + std::string(path);
}

std::string storePage(std::string_view site, std::string_view path, std::string_view id) {
    return page(site, path) + "?id=" + percentEncoded(id);
}

void open(const engine::Component& from, const std::string& url) {
    from.engine().system<engine::LinkOpener>().open(url);
}

}  // namespace bus::links
