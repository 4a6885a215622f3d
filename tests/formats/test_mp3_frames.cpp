// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Picking the layer III frames out of an MP3 file: frame headers, the tags
// around the audio, junk between frames, the length limit, and reading a file
// with bounded effort.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/file_reading.h"
#include "formats/mp3_file.h"
#include "formats/mp3_frames.h"
#include "tests/support/mp3_fixtures.h"

namespace kelpen {

namespace fs = std::filesystem;
using namespace mp3fixture;

namespace {

// Checks the code that finds layer III frames at three levels: single headers, byte buffers, and
// files on disk. Fixture builders make silent frames and tags, which are joined with junk into
// strings and turned into bytes. Frames are also hidden inside the tags, so a tag mistaken for
// audio changes the measured sizes or the frame count. The buffer tests expect the kept frames to
// be moved together at the front of the caller's own buffer. The file tests put the same data
// through the quick look and the full read, and both must give the same verdict.
std::vector<std::uint8_t> Bytes(const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

// Junk without a 0xFF byte, so that no header can start in it.
std::string Junk(std::size_t n) {
  // The step of 7 shares no factor with 26, so the text runs through the whole alphabet (a, h, o,
  // v, c and on) before it repeats. The same length gives the same junk on each run.
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i * 7 % 26);
  return s;
}

}  // namespace

TEST(Mp3FrameHeader, ReadsLayerThreeHeadersAndRefusesEverythingElse) {
  // The sizes follow from bit rate and sample rate, rounded down. MPEG-1 gives 144 * 128000 /
  // 44100 = 417, and padding adds one byte. MPEG-2 and 2.5 frames hold half the samples, so the
  // factor is 72: 72 * 8000 / 22050 = 26.
  const struct {
    const char* what;
    // A plain pointer keeps the bytes behind a zero; a std::string built from the same literal
    // would end at the first one.
    const char* header;
    bool valid;
    unsigned version;
    std::uint32_t rate, samples;
    std::size_t bytes;
    bool mono, crc;
  } cases[] = {
      {"MPEG-1 128 kbit/s 44.1 kHz", "\xFF\xFB\x90\x00", true, 3, 44100, 1152, 417, false, false},
      {"the same with padding", "\xFF\xFB\x92\x00", true, 3, 44100, 1152, 418, false, false},
      {"MPEG-1 320 kbit/s 32 kHz", "\xFF\xFB\xE8\x00", true, 3, 32000, 1152, 1440, false, false},
      {"with a checksum", "\xFF\xFA\x90\x00", true, 3, 44100, 1152, 417, false, true},
      {"MPEG-2 8 kbit/s 22.05 kHz mono", "\xFF\xF3\x10\xC0", true, 2, 22050, 576, 26, true, false},
      {"MPEG-2 160 kbit/s 16 kHz", "\xFF\xF3\xE8\x00", true, 2, 16000, 576, 720, false, false},
      {"MPEG-2.5 8 kbit/s 8 kHz mono", "\xFF\xE3\x18\xC0", true, 0, 8000, 576, 72, true, false},
      {"layer II", "\xFF\xFD\x90\x00", false, 0, 0, 0, 0, false, false},
      {"layer I", "\xFF\xFF\x90\x00", false, 0, 0, 0, 0, false, false},
      {"free format", "\xFF\xFB\x00\x00", false, 0, 0, 0, 0, false, false},
      {"bit rate index 15", "\xFF\xFB\xF0\x00", false, 0, 0, 0, 0, false, false},
      {"sample rate index 3", "\xFF\xFB\x9C\x00", false, 0, 0, 0, 0, false, false},
      {"reserved version", "\xFF\xEB\x90\x00", false, 0, 0, 0, 0, false, false},
      {"reserved emphasis", "\xFF\xFB\x90\x02", false, 0, 0, 0, 0, false, false},
      {"sync bits missing", "\xFF\x7B\x90\x00", false, 0, 0, 0, 0, false, false},
      {"MIDI", "MThd", false, 0, 0, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    // The reader is given no length, so four readable bytes must stand behind the pointer. Each
    // literal in the table has them.
    const auto h = ReadMp3FrameHeader(reinterpret_cast<const std::uint8_t*>(c.header));
    ASSERT_EQ(h.has_value(), c.valid) << c.what;
    // A refused header has no fields to compare.
    if (!h) continue;
    EXPECT_EQ(h->version, c.version) << c.what;
    EXPECT_EQ(h->sampleRate, c.rate) << c.what;
    EXPECT_EQ(h->samplesPerFrame, c.samples) << c.what;
    EXPECT_EQ(h->bytes, c.bytes) << c.what;
    EXPECT_EQ(h->mono, c.mono) << c.what;
    EXPECT_EQ(h->crc, c.crc) << c.what;
  }
  // Both headers were asserted valid in the table, so the results can be dereferenced here without
  // another check.
  const auto crc = ReadMp3FrameHeader(reinterpret_cast<const std::uint8_t*>("\xFF\xFA\x90\x00"));
  const auto mono2 = ReadMp3FrameHeader(reinterpret_cast<const std::uint8_t*>("\xFF\xF3\x10\xC0"));
  // The side information ends after the 4 header bytes, the 2 checksum bytes if there are any, and
  // the block itself: 32 bytes for MPEG-1 stereo, 9 for MPEG-2 mono. That makes 38 and 13.
  EXPECT_EQ(crc->SideInfoEnd(), 4u + 2u + 32u);
  EXPECT_EQ(mono2->SideInfoEnd(), 4u + 9u);
}

TEST(Mp3Tags, MeasuresLeadingId3v2Tags) {
  // The expected value is the count of bytes to skip at the start, and 0 means that no usable tag
  // stands there. An ID3v2 header takes 10 bytes, so a body of 300 gives 310, and a footer adds 10
  // more. Sizes are stored with seven bits to a byte, which is why 0x81 in a size byte spoils the
  // tag. Literals with zeros inside are given their length, or they would end too early.
  const struct {
    const char* what;
    std::string bytes;
    std::size_t expected;
  } cases[] = {
      {"a tag", Id3v2Tag(std::string(300, 'x')), 310},
      {"a tag with a footer", Id3v2Tag(std::string(300, 'x'), true), 320},
      {"the gigantic frame's tag", Id3v2WithGiganticFrame(), 50},
      {"a size byte with its top bit set", std::string("ID3\x03\x00\x00\x00\x00\x81\x00", 10), 0},
      {"version 255", std::string("ID3\xFF\x00\x00\x00\x00\x01\x00", 10), 0},
      {"cut inside the header", std::string("ID3\x03\x00\x00\x00", 7), 0},
      {"no tag", SilentFrame(kMpeg1), 0},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> b = Bytes(c.bytes);
    EXPECT_EQ(Id3v2TagBytes(b.data(), b.size()), c.expected) << c.what;
  }
}

TEST(Mp3Tags, FindsEveryKindOfTagAfterTheAudioInAnyOrder) {
  const std::string audio = SilentFrames(kMpeg2, 4);
  // Frames of the same stream inside the tags: were a tag taken for audio, they would join it.
  const std::string inside = SilentFrames(kMpeg2, 3);
  const std::string v1 = Id3v1Tag(inside);
  const std::string ape = ApeTag(inside);
  const std::string lyrics2 = Lyrics3v2Tag(inside);
  const std::string lyrics1 = Lyrics3v1Tag(inside);
  const std::string appended = Id3v2Tag(inside, true);
  std::string badApe = ape;
  // The APE footer is the last 32 bytes, with its size as a little-endian number at offsets 12 to
  // 15. Setting the lowest and the highest byte to 0x7F makes the size at least 0x7F00007F, about
  // 2 GB.
  badApe[badApe.size() - 32 + 12] = '\x7F';  // the footer claims more than the file holds
  badApe[badApe.size() - 32 + 15] = '\x7F';
  std::string badLyrics = lyrics2;
  // A Lyrics3v2 tag ends with six digits of size and the nine letters LYRICS200, so the tenth byte
  // from the end is the last digit.
  badLyrics[badLyrics.size() - 10] = 'x';  // a size that is not a number

  const struct {
    const char* what;
    std::string tags;
    // Counts the tag bytes at the end, without the audio before them. In the damaged cases the
    // ID3v1 tag behind is still measured, which leaves 128: the search goes backwards from the end
    // and stops where a tag makes no sense.
    std::size_t expected;
  } cases[] = {
      {"none", "", 0},
      {"ID3v1", v1, 128},
      {"APE", ape, ape.size()},
      {"APE, then ID3v1", ape + v1, ape.size() + 128},
      {"Lyrics3v2, then ID3v1", lyrics2 + v1, lyrics2.size() + 128},
      {"Lyrics3v1, then ID3v1", lyrics1 + v1, lyrics1.size() + 128},
      {"appended ID3v2", appended, appended.size()},
      {"APE, Lyrics3v2, ID3v1", ape + lyrics2 + v1, ape.size() + lyrics2.size() + 128},
      {"Lyrics3v2, APE", lyrics2 + ape, lyrics2.size() + ape.size()},
      {"a damaged APE tag stops the search", badApe + v1, 128},
      {"a damaged Lyrics3v2 tag stops the search", badLyrics + v1, 128},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> b = Bytes(audio + c.tags);
    EXPECT_EQ(TrailingTagBytes(b.data(), b.size()), c.expected) << c.what;
  }
}

TEST(Mp3Frames, KeepsTheFramesAndLeavesOutWhatLiesBetween) {
  const std::string frames = SilentFrames(kMpeg2, 6);
  // The header promises 26 bytes, which end inside the 40 letters, so no second header stands
  // where the next frame would begin.
  const std::string lone = std::string("\xFF\xF3\x10\xC0", 4) + Junk(40);  // a header with no frame after it
  // These are sound frames that follow one another, so they can only be left out because they
  // differ from the stream already begun.
  const std::string other = SilentFrames(kMpeg1, 2);                       // another stream's frames
  // The cuts at 52 and 78 fall on frame borders, after two and three frames of 26 bytes. Whatever
  // is inserted there leaves all six frames whole.
  const struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"frames alone", frames},
      {"junk in front", Junk(333) + frames},
      {"junk between", frames.substr(0, 52) + Junk(2000) + frames.substr(52)},
      {"junk after", frames + Junk(17)},
      {"a lone header in front", lone + frames},
      {"a lone header between", frames.substr(0, 78) + Junk(5) + lone + frames.substr(78)},
      {"another stream's frames between", frames.substr(0, 52) + other + frames.substr(52)},
      {"a frame cut short at the end", frames + SilentFrame(kMpeg2).substr(0, 20)},
  };
  for (const auto& c : cases) {
    // The buffer is not const because gathering rewrites it. The frames that are kept end up side
    // by side at its start, where the comparison below expects them.
    std::vector<std::uint8_t> b = Bytes(c.data);
    const auto run = GatherMp3Frames(b.data(), b.size(), 60.0);
    ASSERT_TRUE(run.has_value()) << c.what;
    EXPECT_EQ(run->frames, 6u) << c.what;
    ASSERT_EQ(run->bytes, frames.size()) << c.what;
    EXPECT_EQ(std::memcmp(b.data(), frames.data(), frames.size()), 0) << c.what;
    EXPECT_EQ(run->first.sampleRate, 22050u) << c.what;
    // The flag reports the length limit and not a damaged end: it stays false even for the case
    // whose last frame is incomplete.
    EXPECT_FALSE(run->cut) << c.what;
  }

  // No run at all is the answer when no frame is found, rather than a run of zero frames.
  const struct {
    const char* what;
    std::string data;
  } none[] = {
      {"empty", ""},
      {"junk", Junk(5000)},
      {"lone headers", lone + lone + lone},
      {"a frame cut short", SilentFrame(kMpeg1).substr(0, 400)},
      {"layer II frames", std::string(3, '\0') + std::string("\xFF\xFD\x90\x00", 4) + std::string(413, '\0')},
  };
  for (const auto& c : none) {
    std::vector<std::uint8_t> b = Bytes(c.data);
    EXPECT_FALSE(GatherMp3Frames(b.data(), b.size(), 60.0).has_value()) << c.what;
  }
}

// Junk is added up over the whole buffer. 200 KiB and then 100 KiB each stay below the limit, but
// together they pass it, so the third group of frames is not reached and 12 remain. A hundred
// pieces of 1000 bytes stay below it and all 600 frames are kept. A near-header claims 26 bytes,
// and 26 bytes on the four-byte pattern is at its middle, so no header follows there.
TEST(Mp3Frames, GivesUpAfterAQuarterMegabyteOfJunk) {
  const std::string frames = SilentFrames(kMpeg2, 6);
  // Near-headers every four bytes: each is looked at and found wanting.
  std::string nearHeaders;
  while (nearHeaders.size() < (300u << 10)) nearHeaders += "\xFF\xF3\x10\xC0";
  const struct {
    const char* what;
    std::string data;
    std::size_t frames;
    // One case per line reads as a table.
    // clang-format off
  } cases[] = {
      {"junk in front", Junk(300 << 10) + frames, 0},
      {"near-headers in front", nearHeaders + frames, 0},
      {"junk between", frames + Junk(300 << 10) + frames, 6},
      {"junk in pieces", frames + Junk(200 << 10) + frames + Junk(100 << 10) + frames, 12},
      {"little junk often", [&] {
         std::string s;
         for (int i = 0; i < 100; ++i) s += Junk(1000) + frames;
         return s;
       }(), 600},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::vector<std::uint8_t> b = Bytes(c.data);
    const auto run = GatherMp3Frames(b.data(), b.size(), 600.0);
    // A missing run counts as 0 frames, so one column of the table serves both outcomes.
    EXPECT_EQ(run ? run->frames : 0u, c.frames) << c.what;
  }
}

TEST(Mp3Frames, StopsAfterTheFramesThatHoldTheLongestLength) {
  // 10 s of MPEG-2 at 22.05 kHz are 382 whole frames of 576 samples.
  const struct {
    int frames;
    std::size_t kept;
    // True only if frames were left behind. 382 frames last 220032 samples and fit into the 220500
    // of ten seconds; one more would make 220608. A stream of exactly 382 is therefore complete,
    // and 383 is the first that is cut.
    bool cut;
  } cases[] = {{300, 300, false}, {382, 382, false}, {383, 382, true}, {5000, 382, true}};
  for (const auto& c : cases) {
    std::vector<std::uint8_t> b = Bytes(SilentFrames(kMpeg2, c.frames));
    const auto run = GatherMp3Frames(b.data(), b.size(), 10.0);
    ASSERT_TRUE(run.has_value()) << c.frames;
    EXPECT_EQ(run->frames, c.kept) << c.frames;
    EXPECT_EQ(run->bytes, c.kept * kMpeg2.bytes) << c.frames;
    EXPECT_EQ(run->cut, c.cut) << c.frames;
  }
}

namespace {

// GoogleTest builds a new fixture object for each test, so the two file tests do not share a
// folder object.
class Mp3FileTest : public ::testing::Test {
 protected:
  fs::path Put(const std::string& name, const std::string& bytes) {
    fs::path p = folder_.Path() / name;
    // The unnamed stream is closed at the end of this statement, so the bytes are written out
    // before the path is used. Opening it also empties an older file, which lets a loop reuse one
    // name.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  Folder folder_;
};

}  // namespace

TEST_F(Mp3FileTest, ReadsOnlyTheFramesOfARegularFileOfSaneSize) {
  const std::string frames = SilentFrames(kMpeg2, 10);
  const std::string inside = SilentFrames(kMpeg2, 3);
  // Two tags in a row are accepted below, nine are not, so a file cannot keep the reader busy with
  // an endless chain of tags.
  std::string nineTags;
  for (int i = 0; i < 9; ++i) nineTags += Id3v2Tag("x");

  // A damaged ID3 tag at the start refuses the whole file, although 200 KiB of plain junk in the
  // same place are passed over.
  const struct {
    const char* what;
    std::string bytes;
    bool found;
  } cases[] = {
      {"frames", frames, true},
      {"behind two ID3v2 tags holding frames", Id3v2Tag(inside) + Id3v2Tag(inside, true) + frames, true},
      {"behind the gigantic ID3 frame", Id3v2WithGiganticFrame() + frames, true},
      {"with every trailing tag", frames + ApeTag(inside) + Lyrics3v2Tag(inside) + Id3v1Tag(inside), true},
      {"the gigantic ID3 frame alone", Id3v2WithGiganticFrame(), false},
      {"an ID3 tag and nothing after it", Id3v2Tag(inside + inside), false},
      {"a damaged ID3 tag before frames", std::string("ID3\x03\x00\x00\x00\x00\x81\x00", 10) + frames, false},
      {"nine ID3 tags before frames", nineTags + frames, false},
      {"MIDI", std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0MTrk", 18), false},
      {"junk in front, within the quick look", Junk(200 << 10) + frames, true},
      {"junk in front, more than is passed over", Junk(300 << 10) + frames, false},
  };
  for (const auto& c : cases) {
    const std::string path = Put("music.mp3", c.bytes).string();
    // The quick look is tested on each case, the refused ones too, so it cannot promise a file
    // that the full read then rejects.
    EXPECT_EQ(LooksLikeMp3(path), c.found) << c.what << ": the quick look agrees";
    const auto audio = ReadMp3Audio(path, 60.0);
    ASSERT_EQ(audio.has_value(), c.found) << c.what;
    if (!audio) continue;
    EXPECT_EQ(audio->run.frames, 10u) << c.what;
    // The stream must equal the ten frames byte for byte. This would also show frames taken from
    // inside a tag or left in a wrong order.
    EXPECT_EQ(std::string(audio->stream.begin(), audio->stream.end()), frames) << c.what;
  }
}

TEST_F(Mp3FileTest, RefusesWhatIsNoRegularFileOrTooLarge) {
  const fs::path fifo = folder_.Path() / "pipe.mp3";
  // Opening a pipe for reading normally blocks until someone opens it for writing, so a reader
  // that opened it first would hang this test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path zero = folder_.Path() / "zero.mp3";
  fs::create_symlink("/dev/zero", zero);
  const fs::path huge = Put("huge.mp3", SilentFrames(kMpeg1, 10));
  fs::resize_file(huge, kMaxGameFileBytes + 1);  // sparse: costs no disk space
  const fs::path justRight = Put("large.mp3", SilentFrames(kMpeg1, 10));
  // The file is filled up with zeros behind its ten frames. It is still accepted, so the limit
  // itself is allowed and the long tail does not spoil the frames found before it.
  fs::resize_file(justRight, kMaxGameFileBytes);

  const struct {
    const char* what;
    fs::path path;
    bool found;
  } cases[] = {
      {"a pipe (opening it would wait for a writer)", fifo, false},
      {"a link to an endless device", zero, false},
      {"a folder", folder_.Path(), false},
      {"a missing file", folder_.Path() / "none.mp3", false},
      {"one byte over the size limit", huge, false},
      {"at the size limit", justRight, true},
  };
  for (const auto& c : cases) {
    // Each refusal is an ordinary return value from both functions, for the missing file and the
    // folder as well.
    EXPECT_EQ(LooksLikeMp3(c.path.string()), c.found) << c.what;
    EXPECT_EQ(ReadMp3Audio(c.path.string(), 60.0).has_value(), c.found) << c.what;
  }
}

}  // namespace kelpen
