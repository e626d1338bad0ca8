// libmpg123 behind the decoder interface: a packaged MP3 decodes to stereo at its rate and starts
// again after a rewind; bytes that are no MP3 are refused with a reason; a cut file plays to
// where it was cut.
#include "engine/audio/Mpg123Decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using tb::Data;
using tb::Mpg123Decoder;

std::shared_ptr<const Data> bytesOf(const std::string& s) {
    auto copy = std::make_unique<unsigned char[]>(s.size() + 1);
    std::memcpy(copy.get(), s.data(), s.size());
    return std::make_shared<const Data>(std::move(copy), s.size());
}

std::string packaged(const std::string& path) {
    const char* root = std::getenv("TAMBRE_ASSETS");
    std::ifstream in(std::string(root ? root : "") + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<int16_t> readAll(tb::SoundDecoder& decoder) {
    std::vector<int16_t> pcm;
    int16_t piece[2 * 1000];
    for (size_t n; (n = decoder.read(piece, 1000)) > 0;)
        pcm.insert(pcm.end(), piece, piece + 2 * n);
    return pcm;
}

TEST(Mpg123DecoderTest, DecodesAPackagedMp3AndRewinds) {
    const std::string mp3 = packaged("snd/bg.mp3");
    ASSERT_GT(mp3.size(), 1000u);
    std::string error;
    std::unique_ptr<tb::SoundDecoder> decoder = Mpg123Decoder::open(bytesOf(mp3), &error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_TRUE(decoder->rate() == 44100 || decoder->rate() == 48000 || decoder->rate() == 22050)
        << decoder->rate();
    const std::vector<int16_t> first = readAll(*decoder);
    EXPECT_GT(first.size() / 2, size_t(decoder->rate())) << "more than a second of music";
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](int16_t s) { return std::abs(s) > 1000; }));
    int16_t more[2];
    EXPECT_EQ(decoder->read(more, 1), 0u) << "nothing after the end";
    ASSERT_TRUE(decoder->rewind());
    const std::vector<int16_t> again = readAll(*decoder);
    ASSERT_EQ(again.size(), first.size());
    // The same sound again, but for the rounding of a few samples past the first MP3 frame (which
    // is decoded without the frames before it).
    size_t differ = 0;
    int most = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        differ += first[i] != again[i];
        if (i >= 2 * 1152) most = std::max(most, std::abs(first[i] - again[i]));
    }
    EXPECT_LT(differ, first.size() / 1000);
    EXPECT_LE(most, 2);
}

TEST(Mpg123DecoderTest, RefusesWhatIsNoMp3) {
    const std::string mp3 = packaged("snd/bg.mp3");
    std::string noise(4096, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) >> 3);
    for (const std::string& bytes : {std::string(), std::string("ID3"), std::string(8192, '\0'),
                                     std::string("RIFF....WAVEfmt ") + std::string(100, 'x')}) {
        std::string error;
        EXPECT_EQ(Mpg123Decoder::open(bytes.empty() ? nullptr : bytesOf(bytes), &error), nullptr)
            << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

TEST(Mpg123DecoderTest, ACutFilePlaysToWhereItWasCut) {
    const std::string mp3 = packaged("snd/bg.mp3");
    std::string error;
    auto whole = Mpg123Decoder::open(bytesOf(mp3), &error);
    auto half = Mpg123Decoder::open(bytesOf(mp3.substr(0, mp3.size() / 2)), &error);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(half, nullptr) << error;
    const size_t all = readAll(*whole).size(), cut = readAll(*half).size();
    EXPECT_GT(cut, all / 3);
    EXPECT_LT(cut, all * 2 / 3);
}

} // namespace
