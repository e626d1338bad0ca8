#pragma once
// A JSON document as a tree of values. Json.cpp is the one file that reads and writes JSON text (with
// nlohmann's parser, through its SAX interface, so nothing throws); everything else works on this
// class and never compiles the parser's header.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tb {

class Json {
  public:
    enum class Kind { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };
    using Member = std::pair<std::string, Json>;
    // Why a text is not JSON: the parser's message and error id, the token it stopped at and the
    // offset just past that token.
    struct Fault {
        static constexpr int NUMBER_OVERFLOW = 406;
        std::string message, lastToken;
        int id = 0;
        std::size_t tokenEnd = 0;
    };

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : value_(value) {}
    Json(int value) : value_(int64_t(value)) {}
    Json(long value) : value_(int64_t(value)) {}
    Json(long long value) : value_(int64_t(value)) {}
    Json(unsigned value) : value_(uint64_t(value)) {}
    Json(unsigned long value) : value_(uint64_t(value)) {}
    Json(unsigned long long value) : value_(uint64_t(value)) {}
    Json(double value) : value_(value) {}
    Json(const char* value) : value_(std::string(value)) {}
    Json(std::string value) : value_(std::move(value)) {}
    static Json array(std::vector<Json> elements = {});
    static Json object(std::vector<Member> members = {});

    Json(const Json&) = default;
    Json(Json&&) noexcept = default;
    Json& operator=(const Json&) = default;
    Json& operator=(Json&&) noexcept = default;
    // Takes a deep tree apart a level at a time: a hostile document cannot exhaust the stack.
    ~Json();

    // The document of text; nothing when it is not JSON, with the reason in *fault when given. An
    // object's key given twice keeps its first place and its last value.
    static std::optional<Json> parse(std::string_view text, Fault* fault = nullptr);
    // The value as JSON text: on one line, or with indent spaces a level and a line for each value.
    std::string dump(int indent = -1) const;
    static bool isUtf8(std::string_view text);

    Kind kind() const { return Kind(value_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isNumber() const { return isInteger() || kind() == Kind::Float; }
    // A whole number the parser kept as one: an Integer (negative or up to 2^63 - 1) or an Unsigned.
    bool isInteger() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
    bool isUnsigned() const { return kind() == Kind::Unsigned; }
    bool isFloat() const { return kind() == Kind::Float; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    // The values of their kind; false, 0 and empty ones for any other.
    bool boolean() const;
    int64_t integer() const; // an Unsigned converted
    uint64_t unsignedInteger() const;
    double number() const; // any number
    const std::string& string() const;
    const std::vector<Json>& elements() const;
    const std::vector<Member>& members() const;

    // The elements of an array or the members of an object; 0 for anything else.
    std::size_t size() const { return isArray() ? elements().size() : members().size(); }
    const Json& operator[](std::size_t i) const { return elements()[i]; }
    // The member's value, or nothing when this is no object or has no such key.
    const Json* find(std::string_view key) const;
    Json* find(std::string_view key) { return const_cast<Json*>(std::as_const(*this).find(key)); }

    // Building: an array's new last element, an object's member (replacing one of that key).
    Json& push(Json element);
    Json& set(std::string key, Json value);

  private:
    friend class JsonReader;
    // An object's repeated keys: the first place of each with its last value.
    void mergeRepeatedKeys();

    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, std::vector<Json>,
                 std::vector<Member>>
        value_;
};

} // namespace tb
