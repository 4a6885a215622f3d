// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The state's fingerprint, field by field.
#include "game/state_checksum.h"

namespace kelpen {

namespace {

class Fnv1a {
 public:
  void Byte(std::uint8_t b) {
    sum_ ^= b;
    sum_ *= 0x100000001b3ull;
  }
  void U8(u8 v) { Byte(v); }
  void S8(s8 v) { Byte(static_cast<std::uint8_t>(v)); }
  void Flag(bool v) { Byte(v ? 1 : 0); }
  void U16(u16 v) {
    Byte(static_cast<std::uint8_t>(v));
    Byte(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    U16(static_cast<u16>(v));
    U16(static_cast<u16>(v >> 16));
  }
  std::uint64_t Sum() const { return sum_; }

 private:
  std::uint64_t sum_ = 0xcbf29ce484222325ull;
};

void Add(Fnv1a& h, const TFish& f) {
  h.U8(f.X);
  h.U8(f.Y);
  h.U8(f.State);
  h.U8(f.MinX);
  h.U8(f.MaxX);
  h.U8(f.Kind);
  h.S8(f.DX);
}

void Add(Fnv1a& h, const TJoyState& j) {
  h.Flag(j.Valid);
  h.Flag(j.Present);
  h.U8(j.Id);
  h.U32(j.Caps.wXmin);
  h.U32(j.Caps.wXmax);
  h.U32(j.Caps.wYmin);
  h.U32(j.Caps.wYmax);
  h.U32(j.Caps.wNumButtons);
  h.U32(j.Info.wXpos);
  h.U32(j.Info.wYpos);
  h.U32(j.Info.wZpos);
  h.U32(j.Info.wButtons);
  for (const bool b : {j.Button1, j.Button2, j.Button3, j.Button4, j.JoyLeft, j.JoyRight, j.JoyUp, j.JoyDown})
    h.Flag(b);
}

void Add(Fnv1a& h, const TAngler& a) {
  h.U8(a.HookX);
  h.U8(a.HookY);
  h.U8(a.Pose);
  h.U16(a.Score);
  for (const bool b : {a.Left, a.Right, a.Up, a.Down}) h.Flag(b);
  h.S8(a.Catch);
  Add(h, a.Joy);
}

}  // namespace

std::uint64_t StateChecksum(const GameState& G) {
  Fnv1a h;
  for (const u8 v : {G.GameScreen, G.MenuIndex, G.Dialog, G.Level, G.Match, G.FishLeft, G.Language}) h.U8(v);
  h.S8(G.ComputerTarget);
  for (const u8 v : {G.CheatRow, G.CheatPos, G.FishFrame}) h.U8(v);
  h.Flag(G.FishFrameUp);
  for (const u8 v : {G.RippleFrame, G.GiantX, G.GiantFrame}) h.U8(v);
  h.Flag(G.GiantFrameUp);
  h.U8(G.GiantKind);
  h.S8(G.GiantDX);
  for (const bool b : {G.ConfirmPressed, G.CancelPressed, G.ButtonLatch, G.EscapeHeld}) h.Flag(b);
  for (const TFish& f : G.Fish) Add(h, f);
  for (const TAngler& a : G.Anglers) Add(h, a);
  h.U32(G.RandSeed);
  for (const bool b : {G.Window.AnimationClock, G.Window.OpenProductPage, G.Window.Close}) h.Flag(b);
  return h.Sum();
}

// A field added to GameState or its records changes these sizes (those of the
// game's targets, where a bool is one byte and a 32-bit number is aligned to
// four): add it above, in its place, and to the list in the header.
static_assert(sizeof(TFish) == 7 && sizeof(TJoyState) == 48 && sizeof(TAngler) == 60 && sizeof(GameState) == 300);

}  // namespace kelpen
