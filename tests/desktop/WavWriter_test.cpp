// The runner's --audio-out: the mix written as a WAV by game time, a whole number of samples a frame,
// the same every run; the menu's music is in it and ControlSound(0) silences it from the next frame.
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class AudioOutTest : public DriverFixture {
  protected:
    // Runs the script from a fresh start and returns the bytes of the WAV, read after the driver
    // has stopped.
    std::string play(const std::string& name, const std::string& script) {
        RunOptions options;
        options.clock = "2026-06-01T09:00:00";
        options.audioOut = writableDir() + name;
        start(options);
        run(script);
        stop();
        std::ifstream in(options.audioOut, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Reads a little-endian number from its last byte down: 44 AC 00 00 gives 0xAC44, 44100. The
    // cast to uint8_t keeps bytes above 127 from turning negative.
    static uint32_t field(const std::string& wav, size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | uint8_t(wav[at + size_t(i)]);
        return v;
    }
    // The loudest sample of game frames [from, to).
    static int loudest(const std::string& wav, int from, int to) {
        // 44100 / 60 is 735 samples, times 4 bytes for two 16-bit channels: 2940 bytes a frame.
        constexpr size_t FRAME_BYTES = Driver::AUDIO_OUT_RATE / 60 * 4;
        int most = 0;
        // Steps over both channels after the 44-byte header. The sample is widened to int before
        // abs, so -32768 does not overflow.
        for (size_t at = 44 + size_t(from) * FRAME_BYTES; at < 44 + size_t(to) * FRAME_BYTES; at += 2)
            most = std::max(most, std::abs(int(int16_t(field(wav, at, 2)))));
        return most;
    }
};

TEST_F(AudioOutTest, WritesTheMixByGameTime) {
    const std::string script = "wait 2\nhost-sound 0\nwait 0.5\nhost-sound 1\nwait 0.5";
    const std::string wav = play("mix.wav", script);
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(field(wav, 22, 2), 2u);
    EXPECT_EQ(field(wav, 24, 4), 44100u);
    EXPECT_EQ(field(wav, 34, 2), 16u);
    // 2 + 0.5 + 0.5 seconds at 60 frames a second.
    constexpr int FRAMES = 180;
    EXPECT_EQ(field(wav, 40, 4), uint32_t(FRAMES * 735 * 4));
    // The RIFF size leaves out its own first 8 bytes, so 36 of the header's 44 count.
    EXPECT_EQ(field(wav, 4, 4), uint32_t(36 + FRAMES * 735 * 4));
    // Stops the test on a short file, which loudest would read past the end of.
    ASSERT_EQ(wav.size(), 44u + FRAMES * 735 * 4);

    EXPECT_GT(loudest(wav, 10, 120), 2000) << "the menu's music";
    EXPECT_EQ(loudest(wav, 120, 150), 0) << "paused from the frame after ControlSound(0)";
    EXPECT_GT(loudest(wav, 150, 180), 2000) << "and back after ControlSound(1)";

    EXPECT_EQ(play("again.wav", script), wav) << "the same every run";
}

TEST_F(AudioOutTest, AFileThatCannotBeWrittenStopsTheStart) {
    RunOptions options;
    options.writable = writableDir();
    options.audioOut = writableDir() + "no/such/folder/mix.wav";
    std::string error;
    // A null driver is the refusal; the folders in the path do not exist.
    EXPECT_EQ(Driver::start(options, &error), nullptr);
    EXPECT_EQ(error, "cannot write the sound to " + options.audioOut);
}

} // namespace
