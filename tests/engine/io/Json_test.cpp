/*
 * Exercises the JSON type from text to tree and back: parsing, lookups, fault reports, building
 * and writing. Parsing gives an optional that is empty on bad input, with details in a Fault if
 * the caller passes one. Written text is compared exactly, so member order and spacing are part of
 * what is fixed here.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using tb::Json;
using Kind = Json::Kind;

TEST(Json, NumbersKeepTheKindTheParserGivesThem) {
    struct Case {
        const char* text;
        Kind kind;
        double number;
    };
    // The kind follows the spelling and the range. Without a minus sign an integer is Unsigned,
    // even 9223372036854775807, which would fit a signed one; with it, even -0 is Integer. One
    // past the largest 64-bit value becomes Float, as does 1.5e3 although it is whole.
    const Case cases[] = {
        {"-9223372036854775808", Kind::Integer, -9223372036854775808.0},
        {"9223372036854775807", Kind::Unsigned, 9223372036854775807.0},
        {"18446744073709551615", Kind::Unsigned, 18446744073709551615.0},
        {"18446744073709551616", Kind::Float, 18446744073709551616.0},
        {"1.5e3", Kind::Float, 1500},
        {"-0", Kind::Integer, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Json> j = Json::parse(c.text);
        ASSERT_TRUE(j) << c.text;
        EXPECT_EQ(j->kind(), c.kind) << c.text;
        EXPECT_EQ(j->number(), c.number) << c.text;
        EXPECT_TRUE(j->isNumber());
    }
    // Read back as an integer, since number() is a double and would round this value up to 2^64.
    EXPECT_EQ(Json::parse("18446744073709551615")->unsignedInteger(), UINT64_MAX);
    EXPECT_EQ(Json::parse("-5")->integer(), -5);
    EXPECT_EQ(Json::parse("\"5\"")->integer(), 0) << "a string is no number";
}

TEST(Json, ReadsATreeAndARepeatedKeyKeepsItsFirstPlaceAndLastValue) {
    const std::optional<Json> j = Json::parse(R"({"b": [1, true, null, "x"], "a": {}, "b": {"c": "d"}})");
    ASSERT_TRUE(j);
    // Three members are written but "b" comes twice, so two remain.
    ASSERT_EQ(j->size(), 2u);
    EXPECT_EQ(j->members()[0].first, "b");
    EXPECT_EQ(j->members()[1].first, "a");
    ASSERT_TRUE(j->find("b"));
    // This works only if the later object replaced the earlier array under "b".
    EXPECT_EQ(j->find("b")->find("c")->string(), "d");
    EXPECT_EQ(j->find("missing"), nullptr);
    EXPECT_EQ(j->dump(), R"({"b":{"c":"d"},"a":{}})");

    const std::optional<Json> list = Json::parse(R"([1, true, null, "x"])");
    ASSERT_TRUE(list && list->isArray());
    EXPECT_EQ((*list)[1].boolean(), true);
    EXPECT_TRUE((*list)[2].isNull());
    EXPECT_EQ((*list)[3].string(), "x");
    EXPECT_EQ(list->find("x"), nullptr) << "an array has no members";
}

TEST(Json, AFaultSaysWhatAndWhere) {
    Json::Fault fault;
    // 1e999 is well formed but beyond the range of a double, so it is refused rather than read as
    // infinity. Its last character is the 11th of the text, which is the tokenEnd expected below.
    EXPECT_FALSE(Json::parse(R"({"a": 1e999})", &fault));
    EXPECT_EQ(fault.id, Json::Fault::NUMBER_OVERFLOW);
    EXPECT_EQ(fault.lastToken, "1e999");
    EXPECT_EQ(fault.tokenEnd, 11u);

    // In turn: no value, an unclosed object, a trailing comma, a missing colon, a cut literal, and
    // a second value after a complete one.
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "nul", "[1] 2"}) {
        Json::Fault f;
        EXPECT_FALSE(Json::parse(bad, &f)) << bad;
        EXPECT_NE(f.message.find("parse error"), std::string::npos) << bad << ": " << f.message;
    }
    EXPECT_FALSE(Json::parse("[")) << "no fault asked for";
}

TEST(Json, ADeepDocumentIsReadAndDroppedWithoutRecursion) {
    constexpr int DEPTH = 200'000; // far past what a recursive reader's stack holds
    const std::string text = std::string(DEPTH, '[') + std::string(DEPTH, ']');
    std::optional<Json> j = Json::parse(text);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->size(), 1u);
    // Dropping the tree is a step of its own: destructors calling each other 200,000 levels down
    // would overflow the stack even if parsing did not.
    j.reset();
    const std::string objects = [] {
        std::string s;
        for (int i = 0; i < DEPTH; ++i)
            s += "{\"a\":";
        return s + "1" + std::string(DEPTH, '}');
    }();
    // The result is a temporary, so the nested objects are both read and destroyed within this
    // statement.
    EXPECT_TRUE(Json::parse(objects));
}

TEST(Json, BuildsAndWritesDocuments) {
    Json doc = Json::object({{"version", 1}, {"name", "x\"y"}});
    doc.set("list", Json::array({1.5, -2, 3u, nullptr, false}));
    // Setting an existing key changes its value in place, so version stays first in the output,
    // while the new key "list" went to the end.
    doc.set("version", 2);
    EXPECT_EQ(doc.dump(), R"({"version":2,"name":"x\"y","list":[1.5,-2,3,null,false]})");
    // An empty object stays on one line even when an indent is asked for.
    EXPECT_EQ(Json::object().dump(2), "{}");
    EXPECT_EQ(Json::object({{"a", Json::array({1})}}).dump(2), "{\n  \"a\": [\n    1\n  ]\n}");
    const std::optional<Json> back = Json::parse(doc.dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dump(), doc.dump());
}

TEST(Json, TellsValidUtf8) {
    // The bytes c3 a9 form one two-byte character. Below, ff can never occur in UTF-8, and c3
    // alone lacks the byte that must follow it.
    EXPECT_TRUE(Json::isUtf8("plain and caf\xc3\xa9"));
    EXPECT_FALSE(Json::isUtf8("\xff"));
    EXPECT_FALSE(Json::isUtf8("\xc3"));
}

} // namespace
