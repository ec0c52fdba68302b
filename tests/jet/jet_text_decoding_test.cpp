// jet_text_decoding_test.cpp - Jet text as UTF-8: Jet 4's UTF-16 and its
// compressed form, Jet 3's code pages, and what cannot be decoded.  (The
// samples cover Windows-1252 and the common Jet 4 cases; these are the rest.)
#include <gtest/gtest.h>

#include <string>

#include "db/engine/jet/text_decoding.h"

namespace {

using cdb::jet::TextDecoder;

std::string Decoded(const TextDecoder& decoder, const std::string& stored) {
    std::string out;
    decoder.AppendValue(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size(), out);
    return out;
}

TEST(JetTextDecoding, Jet4Text) {
    using namespace std::string_literals;
    const TextDecoder jet4(false, 1252);
    struct Case {
        const char* what;
        std::string stored;
        std::string text;
    } const cases[] = {
        {"UTF-16", "A\0\xE9\0\xAC\x20"s, "A\u00e9\u20ac"},
        {"a surrogate pair", "\x3D\xD8\x00\xDE"s, "\U0001F600"},
        {"a lone surrogate",
         "\x3D\xD8"
         "A\0"s,
         "\uFFFDA"},
        {"half a unit at the end", "A\0B"s, "A\uFFFD"},
        {"compressed",
         "\xFF\xFE"
         "Caf\xE9"s,
         "Caf\u00e9"},
        {"compressed, then two-byte, then compressed",
         "\xFF\xFE"
         "ab\0\xAC\x20\x13\x20\0cd"s,
         "ab\u20ac\u2013cd"},
        {"empty compressed", "\xFF\xFE"s, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Decoded(jet4, c.stored), c.text) << c.what;
}

TEST(JetTextDecoding, Jet3CodePages) {
    struct Case {
        std::uint16_t codePage;
        std::string stored;
        std::string text;
    } const cases[] = {
        // Windows-1252, its undefined bytes as the C1 controls of their value.
        {1252, "\x80\x81\x9D\xE9", "\u20ac\u0081\u009d\u00e9"},
        {1251, "\xC0\xE1\x88", "\u0410\u0431\u20ac"},  // Cyrillic
        {1253, "\xC1\xAA", "\u0391\uFFFD"},            // Greek; 0xAA is undefined
        {874, "\xA1", "\u0e01"},                       // Thai
        // Double-byte code pages: ASCII as is, any other character U+FFFD.
        {932,
         "a\x82\xA0"
         "b\xB1",
         "a\uFFFDb\uFFFD"},
        {936,
         "\xC4\xE3"
         "c",
         "\uFFFDc"},
        // An unknown code page is read as Windows-1252.
        {0, "\xE9", "\u00e9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decoded(TextDecoder(true, c.codePage), c.stored), c.text) << c.codePage;
    }
}

}  // namespace
