// RIFF WAVE reading: sound PCM files of every playable shape give their
// format and samples; files broken in one way each are refused with their
// reason, never read past their end; and what the writer makes reads back.
#include <gtest/gtest.h>

#include "WaveFile.h"
#include "WaveWriters.h"
#include "platform/audio/wave.h"

namespace {

using plat::audio::ParseWave;
using plat::audio::WaveLayout;
using wavewrite::Broken;
using wavewrite::Bytes;

// name becomes the test suffix; pcm gives channels, rate and bits per sample.
struct PcmCase {
  const char* name;
  wavewrite::Pcm pcm;
};

void PrintTo(const PcmCase& c, std::ostream* os) { *os << c.name; }

class PcmWaveTest : public ::testing::TestWithParam<PcmCase> {};

TEST_P(PcmWaveTest, ReadsFormatAndSamples) {
  const wavewrite::Pcm& pcm = GetParam().pcm;
  // The same 30 ms, 440 Hz tone is made twice: as bare samples and inside a file, so the data
  // chunk can be compared byte for byte.
  const Bytes samples = wavewrite::ToneSamples(pcm, 440.0, 30);
  const Bytes file = wavewrite::Tone(pcm, 440.0, 30);
  WaveLayout layout;
  std::string error;
  // On failure the parser's reason is printed.
  ASSERT_TRUE(ParseWave(file.data(), file.size(), &layout, &error)) << error;
  EXPECT_EQ(layout.format, plat::audio::PcmFormat(pcm.channels, pcm.rate, pcm.bits));
  ASSERT_EQ(layout.data_size, samples.size());
  EXPECT_EQ(Bytes(file.begin() + static_cast<std::ptrdiff_t>(layout.data_offset),
                  file.begin() + static_cast<std::ptrdiff_t>(layout.data_offset + layout.data_size)),
            samples);
  EXPECT_TRUE(plat::audio::IsPlayablePcm(layout.format, &error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Shapes, PcmWaveTest,
                         ::testing::Values(PcmCase{"Mono8", {1, 22050, 8}}, PcmCase{"Stereo8", {2, 11025, 8}},
                                           PcmCase{"Mono16", {1, 22050, 16}}, PcmCase{"Stereo16", {2, 44100, 16}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

struct BrokenCase {
  const char* name;
  Broken kind;
  const char* reason;  // empty: the structure reads, the sound does not play
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenWaveTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenWaveTest, IsRefusedWithItsReason) {
  const BrokenCase& c = GetParam();
  const Bytes file = wavewrite::BrokenWave(c.kind);
  // An exact-size copy, so a read past the end is caught by the sanitizers.
  std::unique_ptr<uint8_t[]> exact(new uint8_t[file.size()]);
  std::copy(file.begin(), file.end(), exact.get());
  WaveLayout layout;
  std::string error;
  const bool parsed = ParseWave(exact.get(), file.size(), &layout, &error);
  // A non-empty reason means a refusal with exactly that text. An empty one means the file parses
  // but has nothing playable: non-PCM, 12-bit, or no samples.
  if (*c.reason != '\0') {
    EXPECT_FALSE(parsed);
    EXPECT_EQ(error, c.reason);
  } else {
    ASSERT_TRUE(parsed) << error;
    // Even when a parse is accepted, the data it reports must lie inside the file.
    EXPECT_LE(layout.data_offset + layout.data_size, file.size());
    // EmptyData passes the format check, so the size test is what makes it unplayable.
    const bool playable = plat::audio::IsPlayablePcm(layout.format, &error) && layout.data_size > 0;
    EXPECT_FALSE(playable);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenWaveTest,
    ::testing::Values(BrokenCase{"Truncated", Broken::kTruncated, "RIFF chunk larger than the file"},
                      BrokenCase{"RiffTooLarge", Broken::kRiffTooLarge, "RIFF chunk larger than the file"},
                      BrokenCase{"DataTooLarge", Broken::kDataTooLarge, "chunk larger than the RIFF chunk"},
                      BrokenCase{"ShortFormat", Broken::kShortFormat, "fmt chunk shorter than 16 bytes"},
                      BrokenCase{"LyingExtraCount", Broken::kLyingExtraCount,
                                 "extra-byte count larger than the fmt chunk"},
                      BrokenCase{"NoData", Broken::kNoDataChunk, "no data chunk"},
                      BrokenCase{"NoFormat", Broken::kNoFormatChunk, "no fmt chunk"},
                      BrokenCase{"NotWave", Broken::kNotWave, "RIFF form is not WAVE"},
                      BrokenCase{"EmptyData", Broken::kEmptyData, ""},
                      BrokenCase{"NonPcm", Broken::kNonPcm, ""},
                      BrokenCase{"TwelveBits", Broken::kTwelveBits, ""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(WaveRead, EveryPrefixOfAFileIsRefusedOrReadWithinIt) {
  const Bytes file = wavewrite::Tone({2, 8000, 16}, 300.0, 5);
  // Every proper prefix is tried, from 0 bytes up to one byte short of the whole file. Each must
  // be refused with a reason.
  for (size_t size = 0; size < file.size(); ++size) {
    // ParseWave is told only `size` bytes; the extra byte keeps the size-0 case a real allocation.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size + 1]);
    std::copy(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size), exact.get());
    WaveLayout layout;
    std::string error;
    EXPECT_FALSE(ParseWave(exact.get(), size, &layout, &error)) << size;
    EXPECT_FALSE(error.empty());
  }
}

TEST(WaveRead, SkipsOtherChunksWithTheirPadAndTakesEitherOrder) {
  const plat::audio::WaveFormat format = plat::audio::PcmFormat(1, 8000, 8);
  const Bytes samples{1, 2, 3};
  const Bytes file = wavewrite::RiffBuilder()
                         .Chunk("LIST", Bytes(5, 'x'))  // odd: one pad byte follows
                         .Chunk("data", samples)
                         .Chunk("fmt ", wavewrite::FormatRecord(format))
                         .Build();
  WaveLayout layout;
  std::string error;
  ASSERT_TRUE(ParseWave(file.data(), file.size(), &layout, &error)) << error;
  EXPECT_EQ(layout.format, format);
  EXPECT_EQ(layout.data_size, 3u);
  // data_offset points at the first sample, not at the chunk header.
  EXPECT_EQ(file[layout.data_offset], 1);
}

TEST(WaveRead, KeepsTheExtraBytesOfOtherFormats) {
  // This is the same format-tag-2 file that BrokenWaveTest reads as unplayable.
  const Bytes file = wavewrite::BrokenWave(Broken::kNonPcm);
  WaveLayout layout;
  std::string error;
  ASSERT_TRUE(ParseWave(file.data(), file.size(), &layout, &error)) << error;
  EXPECT_EQ(layout.format.format_tag, 2);
  EXPECT_EQ(layout.format.extra, (Bytes{1, 2, 3, 4}));
}

TEST(WaveFileRead, ReadsInPiecesNeverPastTheDataAndRewinds) {
  // Two ms at 8000 Hz, mono and 8-bit, is 16 bytes.
  const Bytes samples = wavewrite::ToneSamples({1, 8000, 8}, 200.0, 2);  // 16 bytes
  const Bytes file = plat::audio::EncodeWave(plat::audio::PcmFormat(1, 8000, 8), samples.data(), samples.size());
  WaveFile wave;
  ASSERT_EQ(wave.OpenFromMemory(file.data(), static_cast<u32>(file.size())), snd::kOk);
  ASSERT_EQ(wave.GetSize(), samples.size());
  u8 buffer[32] = {};
  u32 read = 0;
  EXPECT_EQ(wave.Read(buffer, 10, &read), snd::kOk);
  EXPECT_EQ(read, 10u);
  // Asking for 20 when 6 remain gives 6; reads stop at the end of the data chunk.
  EXPECT_EQ(wave.Read(buffer + 10, 20, &read), snd::kOk);
  EXPECT_EQ(read, 6u);
  EXPECT_EQ(Bytes(buffer, buffer + 16), samples);
  // Reading at the end is not a failure: it succeeds with 0 bytes.
  EXPECT_EQ(wave.Read(buffer, 20, &read), snd::kOk);
  EXPECT_EQ(read, 0u);
  // ResetFile returns to the first sample, not to the start of the file.
  wave.ResetFile();
  EXPECT_EQ(wave.Read(buffer, 4, &read), snd::kOk);
  EXPECT_EQ(Bytes(buffer, buffer + 4), Bytes(samples.begin(), samples.begin() + 4));
}

TEST(WaveFileRead, ABrokenFileIsRefusedWithItsReason) {
  const Bytes file = wavewrite::BrokenWave(Broken::kLyingExtraCount);
  WaveFile wave;
  EXPECT_EQ(wave.OpenFromMemory(file.data(), static_cast<u32>(file.size())), snd::kFail);
  EXPECT_EQ(wave.GetError(), "extra-byte count larger than the fmt chunk");
  EXPECT_EQ(wave.GetFormat(), nullptr);
  // read starts at 7 so the test shows that a failed Read sets it to 0.
  u32 read = 7;
  u8 byte = 0;
  EXPECT_TRUE(snd::Failed(wave.Read(&byte, 1, &read)));
  EXPECT_EQ(read, 0u);
}

}  // namespace
