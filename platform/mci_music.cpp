// The music player behind the game's multimedia command strings, on SDL2_mixer.
#include "platform/mci_music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

constexpr int kChannel = 0;
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
// At 44100 frames a second, one buffer of 2048 frames lasts about 46 ms.
constexpr int kDeviceBufferFrames = 2048;
// Every layer III decoder's output lags its input by this many samples.
constexpr std::uint32_t kDecoderDelay = 529;

// Only ASCII letters change, whatever the locale; other bytes of a name or alias pass through as
// they are.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool SameWord(std::string_view a, std::string_view b) { return Upper(a) == Upper(b); }

// Splits a command at blanks; double quotes group a name with blanks in it.
std::vector<std::string> Words(const std::string& command) {
  // A quote counts only at the start of a word; inside one it is an ordinary character. OPEN "My
  // Song.mp3" ALIAS bgm gives four words, the second without its quotes.
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && std::isspace(static_cast<unsigned char>(command[i]))) ++i;
    if (i >= command.size()) break;
    std::string word;
    if (command[i] == '"') {
      const std::size_t end = command.find('"', i + 1);
      // Without a closing quote, the word takes the rest of the command.
      word = command.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      i = end == std::string::npos ? command.size() : end + 1;
    } else {
      while (i < command.size() && !std::isspace(static_cast<unsigned char>(command[i]))) word += command[i++];
    }
    words.push_back(word);
  }
  return words;
}

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  // The caller must have checked that four bytes exist from `at`. Going through unsigned char
  // keeps a byte of 0x80 or more from being sign-extended over the higher bytes.
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

}  // namespace

std::uint64_t Mp3GaplessInfo::MusicSamples() const {
  // 64 bits, because frames times 1152 can exceed 32. For example, 100 frames of 1152 make 115200
  // samples; a delay of 576 and a padding of 1000 leave 113624.
  const std::uint64_t total = static_cast<std::uint64_t>(frames) * samplesPerFrame;
  const std::uint64_t silence = static_cast<std::uint64_t>(encoderDelay) + padding;
  return total > silence ? total - silence : 0;
}

std::optional<Mp3GaplessInfo> ReadMp3GaplessInfo(std::string_view file) {
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(file[at]); };
  std::size_t pos = 0;
  if (file.size() >= 10 && file.substr(0, 3) == "ID3") {
    // The tag's size has seven bits in each of four bytes and leaves out the 10-byte tag header.
    // Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the first frame is at 267.
    pos = 10 + ((static_cast<std::size_t>(byte(6) & 0x7F) << 21) | (static_cast<std::size_t>(byte(7) & 0x7F) << 14) |
                (static_cast<std::size_t>(byte(8) & 0x7F) << 7) | static_cast<std::size_t>(byte(9) & 0x7F));
    if (byte(5) & 0x10) pos += 10;  // footer
  }
  // The size test comes first because the tag may claim to reach past the end of the file. A frame
  // starts with eleven set bits.
  if (pos + 4 > file.size() || byte(pos) != 0xFF || (byte(pos + 1) & 0xE0) != 0xE0) return std::nullopt;
  const unsigned version = (byte(pos + 1) >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  const unsigned layer = (byte(pos + 1) >> 1) & 3;    // 1 layer III
  const unsigned rateIndex = (byte(pos + 2) >> 2) & 3;
  // Besides refusing reserved values, this keeps rateIndex inside kRates.
  if (version == 1 || layer != 1 || rateIndex == 3) return std::nullopt;
  static constexpr std::uint32_t kRates[3] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const bool mono = (byte(pos + 3) >> 6) == 3;
  Mp3GaplessInfo info;
  // MPEG-2 halves the MPEG-1 rate and MPEG-2.5 quarters it: 44100 becomes 22050 or 11025.
  info.sampleRate = kRates[rateIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
  info.samplesPerFrame = mpeg1 ? 1152 : 576;
  const std::size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);

  // The Xing/Info header lies behind the 4-byte frame header and the side information, so 36 bytes
  // into an MPEG-1 stereo frame.
  std::size_t at = pos + 4 + sideInfo;
  if (at + 8 > file.size()) return std::nullopt;
  const std::string_view id = file.substr(at, 4);
  if (id != "Xing" && id != "Info") return std::nullopt;
  const std::uint32_t flags = BigEndian32(file, at + 4);
  at += 8;
  // Each optional field takes space only when its flag is set, so they must be stepped over in
  // this order to reach the encoder's tag. Without a frame count, `frames` stays 0, MusicSamples
  // gives 0 and nothing is trimmed.
  if (flags & 1) {
    if (at + 4 > file.size()) return std::nullopt;
    info.frames = BigEndian32(file, at);
    at += 4;
  }
  if (flags & 2) at += 4;    // byte count
  if (flags & 4) at += 100;  // seek table
  if (flags & 8) at += 4;    // quality
  if (at + 24 > file.size()) return std::nullopt;
  const std::string_view encoder = file.substr(at, 4);
  if (encoder != "LAME" && encoder != "Lavf" && encoder != "Lavc") return std::nullopt;
  // Two 12-bit numbers share three bytes: 0x24 0x03 0xE8 gives a delay of 0x240 = 576 and a
  // padding of 0x3E8 = 1000.
  info.encoderDelay = (static_cast<std::uint32_t>(byte(at + 21)) << 4) | (byte(at + 22) >> 4);
  info.padding = (static_cast<std::uint32_t>(byte(at + 22) & 0x0F) << 8) | byte(at + 23);
  return info;
}

// Compares the decoded length with the tag's. With 113624 samples of music, a delay of 576 and
// equal rates, 115200 decoded frames are too many to be trimmed already; the lead is 576 + 529 =
// 1105, so the span is 1105 and 113624.
PcmSpan GaplessSpan(std::size_t decodedFrames, const Mp3GaplessInfo& info, int outputRate) {
  const PcmSpan whole{0, decodedFrames};
  const std::uint64_t music = info.MusicSamples();
  if (music == 0 || info.sampleRate == 0 || outputRate <= 0) return whole;
  const double ratio = static_cast<double>(outputRate) / info.sampleRate;
  // Allows for rounding in the rate conversion: 2 frames at equal rates, 3 when the output rate is
  // double.
  const double tolerance = std::ceil(ratio) + 1.0;
  const double expected = std::round(static_cast<double>(music) * ratio);
  const double decoded = static_cast<double>(decodedFrames);
  if (std::abs(decoded - expected) <= tolerance) return whole;  // the decoder trimmed already
  const double lead = std::round(static_cast<double>(info.encoderDelay + kDecoderDelay) * ratio);
  // shorter than the tag says: take what is there
  if (decoded <= lead || decoded + tolerance < lead + expected) return whole;
  const std::size_t first = static_cast<std::size_t>(lead);
  // The tolerance above lets through a sound a few frames short, so the count is capped at what
  // lies behind the lead.
  return PcmSpan{first, std::min(static_cast<std::size_t>(expected), decodedFrames - first)};
}

MciMusic::MciMusic() = default;

MciMusic::~MciMusic() { Close(); }

void MciMusic::SendString(const std::string& command) {
  const std::vector<std::string> words = Words(command);
  if (words.size() < 2) return;
  const std::string verb = Upper(words[0]);
  if (verb == "OPEN") {
    // Without an ALIAS, the file name as given serves as the alias.
    std::string alias = words[1];
    for (std::size_t i = 2; i + 1 < words.size(); ++i) {
      if (SameWord(words[i], "ALIAS")) alias = words[i + 1];
    }
    Open(words[1], alias);
    return;
  }
  if (!IsOpen()) return;
  if (verb == "PLAY") {
    if (!SameWord(words[1], alias_)) return;
    bool repeat = false;
    // All flags are checked before Play is called, so a refused command leaves the current
    // playback alone. NOTIFY is accepted without effect.
    for (std::size_t i = 2; i < words.size(); ++i) {
      const std::string flag = Upper(words[i]);
      if (flag == "REPEAT") {
        repeat = true;
      } else if (flag == "FROM" && i + 1 < words.size() && words[i + 1] == "0") {
        ++i;  // the start is the only position this player knows
      } else if (flag != "NOTIFY") {
        return;  // a flag it cannot carry out
      }
    }
    Play(repeat);
  } else if (verb == "CLOSE") {
    if (SameWord(words[1], alias_) || SameWord(words[1], "ALL")) Close();
  }
}

void MciMusic::Open(const std::string& file, const std::string& alias) {
  if (IsOpen()) return;  // one sound at a time
  std::string path = file;
  std::replace(path.begin(), path.end(), '\\', '/');
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // SDL_RWFromConstMem takes the size as an int, hence the upper limit.
  if (error || size == 0 || size > static_cast<std::uintmax_t>(SDL_MAX_SINT32)) return;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::ifstream in(path, std::ios::binary);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return;

  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_MP3);  // where the decoder is a plug-in; the result does not matter
  int rate = 0;
  int channels = 0;
  Uint16 format = 0;
  // The device may run with other values than those asked for, and the chunk is converted to the
  // device's, so frame sizes must come from here.
  Mix_QuerySpec(&rate, &format, &channels);
  const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (chunk != nullptr && frameBytes > 0) {
    if (const std::optional<Mp3GaplessInfo> info = ReadMp3GaplessInfo(bytes)) {
      const std::size_t decoded = chunk->alen / static_cast<std::size_t>(frameBytes);
      const PcmSpan span = GaplessSpan(decoded, *info, rate);
      if (span.first != 0 || span.count != decoded) {
        const std::size_t fb = static_cast<std::size_t>(frameBytes);
        // Copied before the chunk is freed. Mix_QuickLoad_RAW does not copy, so the new chunk
        // points into trimmed_, which must stay unchanged until that chunk is freed.
        trimmed_.assign(chunk->abuf + span.first * fb, chunk->abuf + (span.first + span.count) * fb);
        Mix_FreeChunk(chunk);
        chunk = trimmed_.empty() ? nullptr
                                 : Mix_QuickLoad_RAW(trimmed_.data(), static_cast<Uint32>(trimmed_.size()));
      }
    }
  }
  // IsOpen is still false here, so Close would do nothing; the device and the subsystem have to be
  // released by hand.
  if (chunk == nullptr || chunk->alen == 0) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    trimmed_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  chunk_ = chunk;
  alias_ = alias;
  rate_ = rate;
  channels_ = channels;
  format_ = format;
}

void MciMusic::Play(bool repeat) {
  // The old playback and its counter go first, so that no late callback adds to the fresh count.
  // The new counter is registered before playing starts, so the first buffer is counted too.
  Mix_HaltChannel(kChannel);
  Mix_UnregisterAllEffects(kChannel);
  bytesPlayed_ = 0;
  Mix_RegisterEffect(kChannel, &MciMusic::CountPlayed, nullptr, this);
  if (Mix_PlayChannel(kChannel, chunk_, repeat ? -1 : 0) < 0) Mix_UnregisterAllEffects(kChannel);
}

void MciMusic::Close() {
  if (!IsOpen()) return;
  // Playback must stop before the samples are freed, and the chunk must go before trimmed_, which
  // may hold its samples.
  Mix_HaltChannel(-1);
  Mix_UnregisterAllEffects(kChannel);
  Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  trimmed_.clear();
  trimmed_.shrink_to_fit();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  alias_.clear();
  rate_ = channels_ = 0;
  format_ = 0;
}

// SDL_mixer calls this from the audio thread while the game reads the count, which is why
// bytesPlayed_ is atomic.
void MciMusic::CountPlayed(int channel, void* stream, int len, void* self) {
  (void)channel;
  (void)stream;
  if (len > 0) static_cast<MciMusic*>(self)->bytesPlayed_ += static_cast<std::uint64_t>(len);
}

// 4 for 16-bit stereo. 0 when closed, so callers test it before dividing.
int MciMusic::FrameBytes() const { return static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8) * channels_; }

bool MciMusic::IsPlaying() const { return IsOpen() && Mix_Playing(kChannel) != 0; }

std::size_t MciMusic::LoopFrames() const {
  return IsOpen() && FrameBytes() > 0 ? chunk_->alen / static_cast<std::size_t>(FrameBytes()) : 0;
}

// The pointer is good only until the sound is closed.
const std::uint8_t* MciMusic::LoopBytes() const { return IsOpen() ? chunk_->abuf : nullptr; }

std::uint64_t MciMusic::FramesPlayed() const {
  const int frameBytes = FrameBytes();
  // Repeats keep adding up, so this can exceed LoopFrames. With 4-byte frames, 176400 bytes are
  // 44100 frames.
  return frameBytes > 0 ? bytesPlayed_.load() / static_cast<std::uint64_t>(frameBytes) : 0;
}
