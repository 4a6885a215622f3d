// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The decoder's input: frames in memory that a player can cut short.
#include "sound/mp3_decode_source.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace kelpen {

namespace {

// What a cut-short decode can still read at either end of its input. At the
// start: several whole frames of the largest kind (1441 bytes), so that the
// decoder opens the stream and soon finds its end. At the end: the tags, so
// that the mixer never sees them change under it (a tag read that fails after
// another succeeded makes the mixer drop the stream and leak what it read).
constexpr std::size_t kEdgeBytesAfterCancel = 8192;

struct Source {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
  DecodeGate* gate;
};

Source& SourceOf(SDL_RWops* rw) { return *static_cast<Source*>(rw->hidden.unknown.data1); }

// Where the readable bytes from `pos` on end.
std::size_t ReadableEnd(const Source& s) {
  if (!s.gate->Cancelled() || s.size <= 2 * kEdgeBytesAfterCancel) return s.size;
  if (s.pos < kEdgeBytesAfterCancel) return kEdgeBytesAfterCancel;
  if (s.pos >= s.size - kEdgeBytesAfterCancel) return s.size;
  return s.pos;
}

Sint64 SDLCALL SourceSize(SDL_RWops* rw) { return static_cast<Sint64>(SourceOf(rw).size); }

Sint64 SDLCALL SourceSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  Source& s = SourceOf(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) {
    base = static_cast<Sint64>(s.pos);
  } else if (whence == RW_SEEK_END) {
    base = static_cast<Sint64>(s.size);
  } else if (whence != RW_SEEK_SET) {
    return SDL_SetError("Unknown seek origin");
  }
  // Like SDL's own memory streams: a seek outside the data stops at its edge.
  const Sint64 size = static_cast<Sint64>(s.size);
  const Sint64 target = std::clamp<Sint64>(base + std::clamp<Sint64>(offset, -size, size), 0, size);
  s.pos = static_cast<std::size_t>(target);
  return target;
}

size_t SDLCALL SourceRead(SDL_RWops* rw, void* into, size_t size, size_t count) {
  Source& s = SourceOf(rw);
  if (size == 0 || count == 0) return 0;
  s.gate->BeforeRead();
  const std::size_t end = ReadableEnd(s);
  const std::size_t available = s.pos < end ? end - s.pos : 0;
  const std::size_t whole = std::min(count, available / size);
  if (whole > 0) std::memcpy(into, s.data + s.pos, whole * size);
  s.pos += whole * size;
  s.gate->Fed(whole * size);
  return whole;
}

size_t SDLCALL SourceWrite(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("The music's frames are read-only");
  return 0;
}

int SDLCALL SourceClose(SDL_RWops* rw) {
  delete static_cast<Source*>(rw->hidden.unknown.data1);
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

void DecodeGate::Arm() {
  cancel_ = false;
  hold_.Started();
}

void DecodeGate::Cancel() {
  cancel_ = true;  // before the hold lets the decoder go on: its next read finds the end
  hold_.CutShort();
}

SDL_RWops* OpenDecodeSource(const std::uint8_t* data, std::size_t size, DecodeGate& gate) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  rw->hidden.unknown.data1 = new (std::nothrow) Source{data, size, 0, &gate};
  if (rw->hidden.unknown.data1 == nullptr) {
    SDL_FreeRW(rw);
    return nullptr;
  }
  rw->size = SourceSize;
  rw->seek = SourceSeek;
  rw->read = SourceRead;
  rw->write = SourceWrite;
  rw->close = SourceClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  return rw;
}

}  // namespace kelpen
