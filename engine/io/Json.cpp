/*
 * Turns JSON text into a tree of Json values and back, with nlohmann's library doing the lexing
 * and the formatting. Json::parse hands a JsonReader to the library's SAX parser; the callbacks
 * pass values to place, which appends them to the innermost open container, and take gives up the
 * finished root. On the way out, dump copies the tree into a library value through toLibrary and
 * lets that format itself. The accessors answer a wrong kind with an empty value instead of
 * throwing.
 */
#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace tb {

using Library = nlohmann::ordered_json;

// GCC 12 with the sanitizers warns that a moved value's vector may be uninitialised when it is some
// other kind: a false warning about std::variant's move.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Builds the tree as the parser reads it, keeping the open arrays and objects on a stack of its own.
class JsonReader : public nlohmann::json_sax<Library> {
  public:
    explicit JsonReader(Json::Fault* fault) : fault_(fault) {}

    bool null() override { return put(Json()); }
    bool boolean(bool value) override { return put(Json(value)); }
    bool number_integer(number_integer_t value) override { return put(Json(int64_t(value))); }
    bool number_unsigned(number_unsigned_t value) override { return put(Json(uint64_t(value))); }
    bool number_float(number_float_t value, const string_t&) override { return put(Json(double(value))); }
    bool string(string_t& value) override { return put(Json(std::move(value))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t end, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        // The fault is optional; false ends the parse either way, and Json::parse then returns
        // nothing.
        if (!fault_) return false;
        fault_->tokenEnd = end;
        fault_->lastToken = token;
        fault_->id = e.id;
        fault_->message = e.what();
        return false;
    }

    Json take() { return std::move(root_); }

  private:
    // Where the next value goes: the root, the open array's end or the open object's current key.
    Json* place(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.isArray()) return &parent.push(std::move(value));
        // Repeated keys are merged once the object is read, so a long object costs no search a key.
        auto& members = std::get<std::vector<Json::Member>>(parent.value_);
        members.emplace_back(std::move(key_), std::move(value));
        return &members.back().second;
    }
    bool put(Json value) {
        place(std::move(value));
        return true;
    }
    bool open(Json container) {
        // The pointer stays good while the container is open: new values go into the innermost
        // one, so the vector that holds this one cannot grow before it is closed.
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        // Must come before the pop, while back() is still the object just finished.
        if (open_.back()->isObject()) open_.back()->mergeRepeatedKeys();
        open_.pop_back();
        return true;
    }

    Json::Fault* fault_;
    Json root_;
    std::vector<Json*> open_;
    // One string serves any depth of nesting: a key is moved into its member as soon as the value
    // starts, before a nested object reads keys of its own.
    std::string key_;
};

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

Library toLibrary(const Json& value) {
    switch (value.kind()) {
    case Json::Kind::Null:
        return nullptr;
    case Json::Kind::Boolean:
        return value.boolean();
    case Json::Kind::Integer:
        return value.integer();
    case Json::Kind::Unsigned:
        return value.unsignedInteger();
    case Json::Kind::Float:
        return value.number();
    case Json::Kind::String:
        return value.string();
    case Json::Kind::Array: {
        Library out = Library::array();
        for (const Json& element : value.elements())
            out.push_back(toLibrary(element));
        return out;
    }
    case Json::Kind::Object: {
        Library out = Library::object();
        for (const auto& [key, member] : value.members())
            out[key] = toLibrary(member);
        return out;
    }
    }
    return nullptr;
}

// Lets the accessors return a reference for a wrong kind too: the static outlives the call.
template <class T> const T& emptyOf() {
    static const T empty{};
    return empty;
}

} // namespace

Json Json::array(std::vector<Json> elements) {
    Json j;
    j.value_ = std::move(elements);
    return j;
}

Json Json::object(std::vector<Member> members) {
    Json j;
    j.value_ = std::move(members);
    return j;
}

// Nested containers move to a heap list before their parent's vector is freed, so the element
// destructors find nothing to descend into. For [[[1]]] the list holds the middle array, then the
// inner one, whose number is freed in place.
Json::~Json() {
    if (!isArray() && !isObject()) return;
    std::vector<Json> pending;
    auto takeChildren = [&pending](Json& j) {
        if (auto* elements = std::get_if<std::vector<Json>>(&j.value_)) {
            for (Json& element : *elements)
                if (element.isArray() || element.isObject()) pending.push_back(std::move(element));
        } else if (auto* members = std::get_if<std::vector<Member>>(&j.value_)) {
            for (Member& member : *members)
                if (member.second.isArray() || member.second.isObject())
                    pending.push_back(std::move(member.second));
        }
        j.value_ = std::monostate{};
    };
    takeChildren(*this);
    while (!pending.empty()) {
        // Moved into a local because takeChildren may grow pending, which would leave a reference
        // into it dangling.
        Json next = std::move(pending.back());
        pending.pop_back();
        takeChildren(next);
    }
}

// Costs one hash lookup a key instead of a search through the members. From a:1, b:2, a:3 the
// third value moves into the first entry and the third place is marked, leaving a:3, b:2.
void Json::mergeRepeatedKeys() {
    auto& members = std::get<std::vector<Member>>(value_);
    if (members.size() < 2) return;
    // The views point into the members' own keys, so the first loop moves values only; keys move
    // in the second, after the last lookup.
    std::unordered_map<std::string_view, std::size_t> first;
    std::vector<bool> repeated(members.size());
    bool any = false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        auto [at, fresh] = first.try_emplace(members[i].first, i);
        if (fresh) continue;
        members[at->second].second = std::move(members[i].second);
        repeated[i] = any = true;
    }
    if (!any) return;
    std::size_t kept = 0;
    // Closes the gaps in order, skipping entries already in place. With keys a, a, b, the b at 2
    // moves to 1.
    for (std::size_t i = 0; i < members.size(); ++i)
        if (!repeated[i] && kept++ != i) members[kept - 1] = std::move(members[i]);
    members.resize(kept);
}

std::optional<Json> Json::parse(std::string_view text, Fault* fault) {
    JsonReader builder(fault);
    // By default the library also refuses text after the document. A partly built tree is dropped
    // with the builder.
    if (!Library::sax_parse(text, &builder)) return std::nullopt;
    return builder.take();
}

std::string Json::dump(int indent) const {
    return toLibrary(*this).dump(indent);
}

// The library's dump throws on a string that is not valid UTF-8, so the exception is the answer.
bool Json::isUtf8(std::string_view text) {
    try {
        (void)Library(std::string(text)).dump();
        return true;
    } catch (const Library::exception&) {
        return false;
    }
}

bool Json::boolean() const {
    const bool* v = std::get_if<bool>(&value_);
    return v && *v;
}

int64_t Json::integer() const {
    // Values past 2^63 - 1 wrap: 18446744073709551615 becomes -1. A Float gives 0, not its whole
    // part.
    if (const uint64_t* v = std::get_if<uint64_t>(&value_)) return int64_t(*v);
    if (const int64_t* v = std::get_if<int64_t>(&value_)) return *v;
    return 0;
}

uint64_t Json::unsignedInteger() const {
    if (const uint64_t* v = std::get_if<uint64_t>(&value_)) return *v;
    if (const int64_t* v = std::get_if<int64_t>(&value_)) return uint64_t(*v);
    return 0;
}

double Json::number() const {
    if (const double* v = std::get_if<double>(&value_)) return *v;
    // A double holds whole numbers exactly up to 2^53; larger ones may be rounded.
    if (const uint64_t* v = std::get_if<uint64_t>(&value_)) return double(*v);
    if (const int64_t* v = std::get_if<int64_t>(&value_)) return double(*v);
    return 0;
}

const std::string& Json::string() const {
    const std::string* v = std::get_if<std::string>(&value_);
    return v ? *v : emptyOf<std::string>();
}

const std::vector<Json>& Json::elements() const {
    const auto* v = std::get_if<std::vector<Json>>(&value_);
    return v ? *v : emptyOf<std::vector<Json>>();
}

const std::vector<Json::Member>& Json::members() const {
    const auto* v = std::get_if<std::vector<Member>>(&value_);
    return v ? *v : emptyOf<std::vector<Member>>();
}

const Json* Json::find(std::string_view key) const {
    for (const Member& member : members())
        if (member.first == key) return &member.second;
    return nullptr;
}

// A value of another kind is discarded for an empty array first. The returned reference holds only
// until the array next grows.
Json& Json::push(Json element) {
    if (!isArray()) value_ = std::vector<Json>();
    auto& elements = std::get<std::vector<Json>>(value_);
    elements.push_back(std::move(element));
    return elements.back();
}

// Searches the members one by one, so a replaced value keeps its place and a new key goes last. A
// value that is no object is discarded first.
Json& Json::set(std::string key, Json value) {
    if (!isObject()) value_ = std::vector<Member>();
    auto& members = std::get<std::vector<Member>>(value_);
    for (Member& member : members)
        if (member.first == key) return member.second = std::move(value);
    members.emplace_back(std::move(key), std::move(value));
    return members.back().second;
}

} // namespace tb
