#pragma once
// How a host call reads in the trace, the same for every channel: "CLASS.METHOD SIGNATURE ARGS",
// with " -> RESULT" after a query's arguments; a string argument is written as it is.
#include "state/HostChannel.h"

#include <optional>
#include <string>
#include <vector>

std::string hostCallText(const std::string& cls, const std::string& name, const std::string& sig,
                         const std::vector<HostChannel::Arg>& args = {}, std::optional<int> result = {});
