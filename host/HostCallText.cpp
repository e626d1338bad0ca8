/*
 * Joins class, method, signature and arguments into one line of trace text; an answer of 0 still
 * appends " -> 0", since the optional is tested and not its value.
 */
#include "host/HostCallText.h"

std::string hostCallText(const std::string& cls, const std::string& name, const std::string& sig,
                         const std::vector<HostChannel::Arg>& args, std::optional<int> result) {
    std::string text = cls + "." + name + " " + sig;
    for (const HostChannel::Arg& arg : args) {
        text += ' ';
        if (const int* v = std::get_if<int>(&arg)) {
            text += std::to_string(*v);
        } else {
            text += std::get<std::string>(arg);
        }
    }
    if (result) text += " -> " + std::to_string(*result);
    return text;
}
