#pragma once
// Why a text is not JSON, as the reader reports it: its message, its error id and the token it
// stopped at. Found through the SAX interface, so nothing throws.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace tb {

struct JsonFault : nlohmann::json_sax<nlohmann::json> {
    static constexpr int NUMBER_OVERFLOW = 406;

    // The fault of TEXT; an empty message when it is JSON.
    static JsonFault of(const std::string& text) {
        JsonFault fault;
        nlohmann::json::sax_parse(text, &fault);
        return fault;
    }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t end, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        tokenEnd = end;
        lastToken = token;
        id = e.id;
        message = e.what();
        return false;
    }

    std::size_t tokenEnd = 0;
    std::string lastToken, message;
    int id = 0;
};

} // namespace tb
