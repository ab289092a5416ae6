/*
 * Turns the network's settings text into typed values and back, and works out what a load of a
 * given kind and unit id gets. Reading starts from a default-constructed object and overwrites
 * only what the text names; the first bad entry throws Invalid, so a half-read object never gets
 * out. loadOrCreate is the outer layer: it writes a default file when there is none and turns
 * Invalid into a log line plus the defaults. Lookups lay a unit's own fields over its kind's, and
 * the setters change those same two tables in memory without touching the file.
 */
#include "platform/ads_sdk/ad_network_config.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include <system_error>
#include "platform/engine/core/data_file.h"

#include "platform/ads_sdk/ad_names.h"
#include "platform/engine/core/log.h"

namespace engine::ads {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Invalid = AdNetworkConfig::Invalid;

// Long enough to read the overlay, short enough that testing by hand stays bearable.
constexpr double kDefaultPlaySeconds = 5;
constexpr double kDefaultRewardedPlaySeconds = 10;

[[noreturn]] void invalid(const std::string& where, const std::string& what) {
    throw Invalid(where + ": " + what);
}

// Builds the path shown in messages: "startup" and "latency" give "startup.latency", while a key
// at the root stands alone without a leading dot.
std::string below(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

void requireObject(const Json& value, const std::string& where) {
    if (!value.is_object()) invalid(where.empty() ? "the whole file" : where, "expected an object");
}

// Unknown entries are refused rather than skipped: a misspelt key would otherwise be ignored quietly.
void requireObjectOf(const Json& value, const std::string& where,
                     std::initializer_list<std::string_view> keys) {
    // Has to come before the loop: items() also walks arrays, with their indexes as keys, and
    // would then complain about an unknown entry "0" instead of the wrong type.
    requireObject(value, where);
    for (const auto& [key, entry] : value.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            invalid(below(where, key), "unknown entry");
    }
}

// Null means the key is absent; a JSON null that is present comes back as a value, which the
// readers then refuse. The pointer leads into parent, so parent must outlive its use.
const Json* member(const Json& parent, const char* key) {
    const auto found = parent.find(key);
    return found == parent.end() ? nullptr : &*found;
}

bool readBool(const Json& value, const std::string& where) {
    if (!value.is_boolean()) invalid(where, "expected true or false");
    return value.get<bool>();
}

std::string readText(const Json& value, const std::string& where) {
    if (!value.is_string()) invalid(where, "expected a text");
    return value.get<std::string>();
}

// An hour is far beyond any answer worth simulating, and keeps every timer's arithmetic well in range.
constexpr double kLongestSeconds = 3600;

// Shared by the file reader and setLatency, so both refuse the same values. Both ends count: 0 and
// 3600 pass, -0.1 and 3600.5 do not.
bool sensibleSeconds(double seconds) {
    return std::isfinite(seconds) && seconds >= 0 && seconds <= kLongestSeconds;
}

double readSeconds(const Json& value, const std::string& where) {
    // The type is tested first because get<double> on a text throws the library's own exception,
    // which loadOrCreate does not catch. Whole numbers pass too, so 2 and 2.0 read alike.
    if (!value.is_number() || !sensibleSeconds(value.get<double>())) {
        invalid(where, "expected seconds, a number from 0 to 3600");
    }
    return value.get<double>();
}

// An absent key leaves the target untouched. That is how defaults survive, and how a unit's
// optional stays empty and keeps following its kind.
template <class T, class Read>
void readInto(const Json& parent, const char* key, const std::string& where, T& into, Read read) {
    if (const Json* value = member(parent, key)) into = read(*value, below(where, key));
}

void requireName(const std::string& name, const std::string& where) {
    if (name.empty()) invalid(where, "a name must not be empty");
}

// Kinds and units answer a load with the same three entries.
template <class Settings>
void readAnswer(const Json& value, const std::string& where, Settings& into) {
    readInto(value, "fill", where, into.fill, readBool);
    readInto(value, "failure", where, into.failure, readText);
    readInto(value, "latency", where, into.latency, readSeconds);
}

void readKind(const Json& value, AdKind kind, const std::string& where, AdNetworkConfig::KindSettings& into) {
    // A banner has no play time, so playSeconds under it is refused as unknown. toJson leaves it
    // out to match; otherwise its own output could not be read back.
    if (kind == AdKind::Banner) {
        requireObjectOf(value, where, {"fill", "failure", "latency"});
    } else {
        requireObjectOf(value, where, {"fill", "failure", "latency", "playSeconds"});
        readInto(value, "playSeconds", where, into.playSeconds, readSeconds);
    }
    readAnswer(value, where, into);
}

void readUnit(const Json& value, const std::string& where, AdNetworkConfig::UnitSettings& into) {
    requireObjectOf(value, where, {"fill", "failure", "latency"});
    readAnswer(value, where, into);
}

// A listed adapter starts from AdapterReport's defaults, not from the built-in entry of the same
// name: {} means not ready, with an empty description.
AdapterReport readAdapter(const Json& value, const std::string& where) {
    requireObjectOf(value, where, {"ready", "description"});
    AdapterReport report;
    readInto(value, "ready", where, report.ready, readBool);
    readInto(value, "description", where, report.description, readText);
    return report;
}

// The library's messages start with a bracketed code that tells a player nothing.
std::string parseMessage(const char* what) {
    std::string text = what;
    // Cuts through the first "] ", so "[json.exception.parse_error.101] parse error" becomes
    // "parse error". Text without a leading bracket is kept whole.
    if (const auto end = text.find("] "); text.starts_with("[") && end != std::string::npos) {
        text = text.substr(end + 2);
    }
    return text;
}

std::string quoted(const fs::path& file) {
    return "\"" + file.string() + "\"";
}

// Through a temporary file, so a crash mid-write leaves no half file that the next run would reject.
bool writeWhole(const fs::path& file, const std::string& text, std::string& why) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered bytes may fail only once they are pushed out, so the flush must come before the
        // check.
        out.flush();
        if (!out) {
            why = "cannot write " + quoted(temporary);
            return false;
        }
    }
    // The block above has closed the stream by now, so the text is complete before it takes the
    // final name.
    fs::rename(temporary, file, ec);
    if (ec) {
        // Taken before the remove, which overwrites ec.
        why = ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

// KindSettings starts play time at 0, which banners keep; the two rewarded kinds get 10 seconds,
// interstitial and app-open 5.
AdNetworkConfig::AdNetworkConfig() {
    for (AdKind kind : kAllKinds) {
        if (kind == AdKind::Banner) continue;
        kinds_[index(kind)].playSeconds =
            isRewardedKind(kind) ? kDefaultRewardedPlaySeconds : kDefaultPlaySeconds;
    }
    adapters_ = {{"simulated", {true, "Simulated network: answers from ad_network.json"}},
                 {"simulated-partner", {true, "Simulated mediation partner"}}};
}

AdNetworkConfig AdNetworkConfig::fromJson(std::string_view text) {
    // Runs before the parse, so text refused here never reaches the parser.
    if (!engine::DataFile::nestingWithin(text)) throw Invalid("nests too deep");
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {  // 1e999 is out_of_range, not a parse error
        // Rethrown as Invalid, so a caller has one exception type to handle for a bad file.
        throw Invalid(parseMessage(e.what()));
    }
    AdNetworkConfig config;
    requireObjectOf(root, "", {"startup", "kinds", "units"});
    if (const Json* startup = member(root, "startup")) {
        requireObjectOf(*startup, "startup", {"latency", "adapters"});
        readInto(*startup, "latency", "startup", config.startupLatency_, readSeconds);
        if (const Json* adapters = member(*startup, "adapters")) {
            requireObject(*adapters, "startup.adapters");
            // Listed adapters replace the built-in ones instead of merging with them; an empty
            // object therefore gives a start-up report with no adapters.
            config.adapters_.clear();
            for (const auto& [name, entry] : adapters->items()) {
                requireName(name, "startup.adapters");
                config.adapters_[name] = readAdapter(entry, "startup.adapters." + name);
            }
        }
    }
    if (const Json* kinds = member(root, "kinds")) {
        requireObject(*kinds, "kinds");
        for (const auto& [name, entry] : kinds->items()) {
            const auto kind = parseKind(name);
            if (!kind) invalid("kinds." + name, "unknown kind of ad");
            readKind(entry, *kind, "kinds." + name, config.kinds_[index(*kind)]);
        }
    }
    if (const Json* units = member(root, "units")) {
        requireObject(*units, "units");
        for (const auto& [unitId, entry] : units->items()) {
            requireName(unitId, "units");
            // The entry is made even for {}; with its fields all empty, such a unit answers just
            // as its kind does.
            readUnit(entry, "units." + unitId, config.units_[unitId]);
        }
    }
    return config;
}

std::string AdNetworkConfig::toJson() const {
    Json root = Json::object();
    // Started as an object because a default Json is null, and an empty adapter list would then be
    // written as null, which fromJson refuses. The same goes for units below.
    Json adapters = Json::object();
    for (const auto& [name, report] : adapters_) {
        adapters[name] = {{"ready", report.ready}, {"description", report.description}};
    }
    root["startup"] = {{"latency", startupLatency_}, {"adapters", adapters}};
    Json kinds = Json::object();
    for (AdKind kind : kAllKinds) {
        const KindSettings& k = kinds_[index(kind)];
        Json entry = {{"fill", k.fill}, {"failure", k.failure}, {"latency", k.latency}};
        if (kind != AdKind::Banner) entry["playSeconds"] = k.playSeconds;
        kinds[std::string(kindName(kind))] = entry;
    }
    root["kinds"] = kinds;
    Json units = Json::object();
    for (const auto& [unitId, u] : units_) {
        Json entry = Json::object();
        // Only the unit's own fields are written. Writing inherited values would pin them and cut
        // the unit off from later changes to its kind.
        if (u.fill) entry["fill"] = *u.fill;
        if (u.failure) entry["failure"] = *u.failure;
        if (u.latency) entry["latency"] = *u.latency;
        units[unitId] = entry;
    }
    root["units"] = units;
    return root.dump(2) + "\n";
}

AdNetworkConfig AdNetworkConfig::loadOrCreate(const fs::path& file, Log& log) {
    const std::string prefix = "ad network settings " + quoted(file) + ": ";
    std::error_code ec;
    const auto status = fs::status(file, ec);
    // Only a file known to be missing is created. Other trouble with the status falls through to
    // the read, which reports it and leaves the file alone.
    if (status.type() == fs::file_type::not_found) {
        AdNetworkConfig defaults;
        std::string why;
        if (writeWhole(file, defaults.toJson(), why)) {
            log.info("ad network settings written with their defaults to " + quoted(file));
        } else {
            log.failure(prefix + "could not be written (" + why + "); using the defaults");
        }
        return defaults;
    }
    std::string why;
    const auto text = engine::DataFile::read(file, engine::DataFile::kSettingsLimit, &why);
    if (!text) {
        log.failure(prefix + "cannot be read (" + why + "); using the defaults");
        return {};
    }
    try {
        return fromJson(*text);
    } catch (const Invalid& e) {
        log.failure(prefix + e.what() + "; using the defaults");
        return {};
    }
}

// Each field is decided separately: with a kind at fill true and latency 0.3, a unit that sets
// only latency 2 gets fill true, the kind's message and latency 2.
AdNetworkConfig::Answer AdNetworkConfig::answer(AdKind kind, const std::string& unitId) const {
    const KindSettings& k = kinds_[index(kind)];
    Answer answer{k.fill, k.failure, k.latency};
    if (const auto found = units_.find(unitId); found != units_.end()) {
        const UnitSettings& u = found->second;
        answer.fill = u.fill.value_or(answer.fill);
        answer.failure = u.failure.value_or(answer.failure);
        answer.latency = u.latency.value_or(answer.latency);
    }
    return answer;
}

template <class Apply>
void AdNetworkConfig::applyTo(std::string_view target, Apply&& apply) {
    if (target.empty()) throw std::invalid_argument("an ad kind or unit id is needed");
    // The kind name is tried first, so "banner" means the kind here. Other text is taken as a unit
    // id and gets an entry if it has none, so a misspelt kind raises no error.
    if (const auto kind = parseKind(target)) {
        apply(kinds_[index(*kind)]);
    } else {
        apply(units_[std::string(target)]);
    }
}

void AdNetworkConfig::setFill(std::string_view target, bool fill, std::string failure) {
    // The parameter is auto because the target may be a KindSettings or a UnitSettings; on a unit
    // the assignment fills the optional and so starts the override.
    applyTo(target, [&](auto& settings) {
        settings.fill = fill;
        if (!failure.empty()) settings.failure = failure;
    });
}

void AdNetworkConfig::setLatency(std::string_view target, double seconds) {
    // Checked before applyTo, so a refused value changes nothing and adds no entry for a new unit.
    if (!sensibleSeconds(seconds)) {
        throw std::invalid_argument("an ad latency must be seconds from 0 to 3600, not " +
                                    std::to_string(seconds));
    }
    applyTo(target, [&](auto& settings) { settings.latency = seconds; });
}

}  // namespace engine::ads
