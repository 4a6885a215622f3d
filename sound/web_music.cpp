// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The music in the browser: its file read as on the desktop, its frames
// decoded and played by the browser, the encoder's silence cut by the LAME tag.
#include "sound/web_music.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "desktop/mci_command.h"
#include "formats/mp3_file.h"
#include "formats/mp3_frames.h"
#include "formats/utf8_paths.h"
#include "sound/mixer_volume.h"

namespace kelpen {

namespace {

// The device's loudness at the player's volume: the desktop mixer's own steps.
double Gain(int volume) { return static_cast<double>(MixerVolume(volume)) / MixerVolume(kMciFullVolume); }

}  // namespace

WebMusic::WebMusic(WebAudio& audio) : audio_(audio) {}

WebMusic::~WebMusic() { Close(); }

void WebMusic::Open(const std::string& path, const std::string& alias) {
  if (IsOpen()) return;  // one sound at a time
  // The page fetches a file by its whole path, which the site mirrors.
  std::error_code error;
  const std::filesystem::path file = std::filesystem::absolute(PathOfUtf8(path), error).lexically_normal();
  path_ = error ? path : Utf8OfPath(file);
  alias_ = alias;
  ++ticket_;
  if (!error && !std::filesystem::exists(file, error)) {
    stage_ = Stage::Fetching;
    audio_.Fetch(path_, ticket_);
    return;
  }
  Read();
}

void WebMusic::Arrived(int ticket, bool ok) {
  if (ticket != ticket_ || stage_ != Stage::Fetching) return;
  if (!ok) return Fail();
  Read();
}

// The frames as on the desktop; the decoder gets them without the frame of the
// gapless information, so that no browser cuts the silence by itself.
void WebMusic::Read() {
  std::optional<Mp3Audio> audio = ReadMp3Audio(path_, kLongestLoopSeconds);
  if (!audio) return Fail();
  std::vector<std::uint8_t>& frames = audio->stream;
  gapless_ = ReadMp3GaplessInfo(std::string_view(reinterpret_cast<const char*>(frames.data()), frames.size()));
  if (gapless_) {
    const std::optional<Mp3FrameHeader> header = ReadMp3FrameHeader(frames.data());
    const std::size_t skip = header ? header->bytes : 0;
    if (skip == 0 || skip >= frames.size()) return Fail();  // the tag, and no music after it
    frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(skip));
  }
  rate_ = static_cast<int>(audio->run.first.sampleRate);
  stage_ = Stage::Decoding;
  audio_.Decode(frames, rate_, ticket_);
  Start();  // the device may open now that the rate is known
}

void WebMusic::Decoded(int ticket, std::size_t frames, int rate) {
  if (ticket != ticket_ || stage_ != Stage::Decoding) return;
  if (frames == 0 || rate <= 0) return Fail();
  loop_ = gapless_ ? GaplessSpan(frames, *gapless_, rate) : PcmSpan{0, frames};
  if (loop_.count == 0) return Fail();
  stage_ = Stage::Ready;
  Start();
}

void WebMusic::Unlock() {
  if (unlocked_) return;
  unlocked_ = true;
  Start();
}

void WebMusic::Play(bool repeat) {
  playing_ = repeat;
  Start();
}

// The device opens once sound is allowed, PLAY was asked for and the music's
// rate is known; the loop starts from its beginning once it is decoded.
void WebMusic::Start() {
  if (!unlocked_ || !IsOpen() || !playing_ || rate_ == 0) return;
  if (!device_) {
    if (!audio_.OpenDevice(rate_)) return Fail();
    device_ = true;
    audio_.SetGain(Gain(Volume()));  // the device's own is full
  }
  if (stage_ != Stage::Ready) return;
  audio_.Play(loop_, *playing_, paused_);
  started_ = true;
}

void WebMusic::SetPaused(bool paused) {
  paused_ = paused;
  if (started_) audio_.SetPaused(paused);  // a loop that starts later starts paused
}

void WebMusic::VolumeChanged() {
  // At once for what plays; a device that opens later is given it then.
  if (device_) audio_.SetGain(Gain(Volume()));
}

void WebMusic::Fail() {
  audio_.Abandon(path_);
  Close();
}

void WebMusic::Close() {
  if (IsOpen() || device_) audio_.Close();
  ++ticket_;  // what is still on its way is for nothing now
  stage_ = Stage::Closed;
  path_.clear();
  alias_.clear();
  gapless_.reset();
  rate_ = 0;
  loop_ = PcmSpan{};
  playing_.reset();
  paused_ = false;
  device_ = false;
  started_ = false;
}

}  // namespace kelpen
