#pragma once

#include <string>
#include <string_view>

namespace engine {
class Component;
}

// The pages the front end sends the player to. Scene data gives each component the site (scheme and
// host) and the id; the paths and the query key belong to the store and the maker's web host, so they
// live here.
namespace bus::links {

inline constexpr std::string_view kDeveloperById = "/store/apps/dev";
inline constexpr std::string_view kGamePage = "/store/apps/details";
inline constexpr std::string_view kDeveloperByName = "/store/apps/developer";
inline constexpr std::string_view kPrivacyPolicy = "/privacypolicy/privacy.html";

// `site` + `path` + "?id=" + `id`, the id percent-encoded so that it stays one query value.
std::string storePage(std::string_view site, std::string_view path, std::string_view id);
std::string page(std::string_view site, std::string_view path);

// Through the system browser; a link it refuses is reported on the log by the opener.
void open(const engine::Component& from, const std::string& url);

}  // namespace bus::links
