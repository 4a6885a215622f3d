#pragma once
// The music player behind the game's multimedia command strings, on SDL2_mixer.
//
//   OPEN <file> ALIAS <alias>     opens the audio device and decodes the whole file
//   PLAY <alias> FROM 0 REPEAT    plays it from the start in an endless loop
//   CLOSE <alias>                 stops, frees the sound and closes the device
//
// Keywords and aliases are matched without regard to case; a file name may be
// put in double quotes and its backslashes are read as '/'. PLAY without REPEAT
// plays once. One sound can be open at a time. Whatever fails (no file, a file
// that is not audio, no audio device, a command out of order or not understood)
// fails silently and at once, and leaves nothing open, so later commands for
// that alias do nothing.
//
// The loop is gapless: the file is decoded once into memory and the decoded
// samples repeat without a break. MP3 encoders put silence before and after the
// music and record its length in the file's LAME tag; when the decoder has not
// removed it already, the player cuts it off using the tag.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

// What an MP3 file's Xing/Info header and LAME tag say about its length.
struct Mp3GaplessInfo {
  std::uint32_t sampleRate = 0;       // of the first frame
  std::uint32_t samplesPerFrame = 0;  // 1152 for MPEG-1 layer III, 576 for MPEG-2/2.5
  std::uint32_t frames = 0;           // audio frames after the header frame
  std::uint32_t encoderDelay = 0;     // samples of silence the encoder put in front
  std::uint32_t padding = 0;          // samples of silence the encoder put at the end

  // Samples of music, without delay and padding; 0 if the numbers do not add up.
  std::uint64_t MusicSamples() const;
};

// Reads the header frame of an MP3 file (after an ID3v2 tag, if any). Empty when
// the file does not start with an MPEG layer III frame carrying a LAME tag.
std::optional<Mp3GaplessInfo> ReadMp3GaplessInfo(std::string_view file);

// The frames of a decoded sound that hold the music: first frame and count.
struct PcmSpan {
  std::size_t first = 0;
  std::size_t count = 0;
};

// Decoders that give the music alone (the length the tag promises) are taken as
// they are; one that also returned the encoder's delay (plus the 529 samples
// every layer III decoder lags) and padding is trimmed. `outputRate` is the rate
// the sound was decoded to. Anything else is left whole.
PcmSpan GaplessSpan(std::size_t decodedFrames, const Mp3GaplessInfo& info, int outputRate);

class MciMusic {
 public:
  MciMusic();
  ~MciMusic();  // closes what is still open
  MciMusic(const MciMusic&) = delete;
  MciMusic& operator=(const MciMusic&) = delete;

  void SendString(const std::string& command);

  // State, for tests and diagnostics.
  bool IsOpen() const { return chunk_ != nullptr; }
  bool IsPlaying() const;
  // Sample frames of the loop (the decoded music after trimming), 0 when closed.
  std::size_t LoopFrames() const;
  // The loop's samples as the device plays them (interleaved, device format).
  const std::uint8_t* LoopBytes() const;
  int DeviceRate() const { return rate_; }
  int DeviceChannels() const { return channels_; }
  // Sample frames handed to the device since the last PLAY.
  std::uint64_t FramesPlayed() const;

 private:
  void Open(const std::string& file, const std::string& alias);
  void Play(bool repeat);
  void Close();
  int FrameBytes() const;
  static void CountPlayed(int channel, void* stream, int len, void* self);

  std::string alias_;
  Mix_Chunk* chunk_ = nullptr;
  std::vector<std::uint8_t> trimmed_;  // owns the samples when the decoded sound was cut
  int rate_ = 0;
  int channels_ = 0;
  std::uint16_t format_ = 0;
  std::atomic<std::uint64_t> bytesPlayed_{0};
};
