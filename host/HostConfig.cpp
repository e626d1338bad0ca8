#include "host/HostConfig.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace {

using nlohmann::json;

std::optional<int> toInt(const json& value) {
    using limits = std::numeric_limits<int>;
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(limits::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto v = value.get<std::int64_t>();
    if (v < limits::min() || v > limits::max()) return std::nullopt;
    return static_cast<int>(v);
}

void readAnswers(const json& answers, HostConfig& config) {
    if (!answers.is_object()) {
        tb::log("host config: \"answers\" is not an object, ignored");
        return;
    }
    for (const auto& [name, value] : answers.items()) {
        if (!config.answers.contains(name)) {
            tb::log("host config: unknown query \"%s\", ignored", name.c_str());
            continue;
        }
        const std::optional<int> v = toInt(value);
        if (!v) {
            tb::log("host config: answer of \"%s\" is not an int, ignored", name.c_str());
            continue;
        }
        config.answers[name] = *v;
    }
}

void readMissing(const json& missing, HostConfig& config) {
    if (!missing.is_array()) {
        tb::log("host config: \"missing\" is not a list, ignored");
        return;
    }
    for (const auto& entry : missing) {
        if (!entry.is_string()) {
            tb::log("host config: a \"missing\" entry is not a string, ignored");
            continue;
        }
        config.missing.insert(entry.get<std::string>());
    }
}

void readBackButton(const json& value, HostConfig& config) {
    if (value == "quit") {
        config.backButton = HostConfig::BackButton::Quit;
        return;
    }
    if (value == "log") {
        config.backButton = HostConfig::BackButton::Log;
        return;
    }
    tb::log("host config: \"backButton\" must be \"quit\" or \"log\", using \"quit\"");
}

} // namespace

HostConfig HostConfig::parse(const std::string& text) {
    HostConfig config;
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        tb::log("host config: not a JSON object, using the defaults");
        return config;
    }
    if (auto it = root.find("answers"); it != root.end()) readAnswers(*it, config);
    if (auto it = root.find("missing"); it != root.end()) readMissing(*it, config);
    if (auto it = root.find("backButton"); it != root.end()) readBackButton(*it, config);
    return config;
}

HostConfig HostConfig::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        tb::log("host config: cannot read %s, using the defaults", path.c_str());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}
