// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The whole game state: which screen shows, the menu cursor, the dialog, the
// match, the fish, the big fish, the two anglers, the input requests and the
// animation counters, and what the rules ask of the window. Plain data with the
// exact widths the rules depend on: coordinates and counters are unsigned bytes
// that wrap, steps and fish references are signed bytes, scores are unsigned 16-bit.
#include <array>
#include <cstdint>

namespace kelpen {

using u8 = std::uint8_t;
using s8 = std::int8_t;
using u16 = std::uint16_t;

// Screens (GameScreen). 2, 6 and 8 are never used.
enum : u8 {
  gsSplash = 0,
  gsMenu = 1,
  gsCredits = 3,
  gsPlaying = 4,
  gsResult = 5,
  gsRules = 7,
  gsLanguage = 9,
};

// Confirmation dialog (Dialog): odd highlights the declining answer on the
// right, even non-zero the confirming answer on the left.
enum : u8 {
  dlgNone = 0,
  dlgQuitNo = 1,
  dlgQuitYes = 2,
  dlgLeaveNo = 3,
  dlgLeaveYes = 4,
};

// Match state (Match). 2 and 3 are never used.
enum : u8 {
  msIdle = 0,
  msRunning = 1,
  msLost = 4,
  msWon = 5,
};

// Fish states; fsHooked + a means on angler a's hook.
enum : u8 {
  fsFree = 0,
  fsGone = 1,
  fsHooked = 2,
};

// "No fish" in Catch and ComputerTarget: -1, the byte 255.
constexpr s8 kNoFish = -1;

// How many of each there are.
constexpr int kFishSlots = 21;
constexpr int kLastLevel = 9;
constexpr int kAnglers = 2;  // 0 the player (left bank), 1 the computer
constexpr int kPoses = 3;    // per angler
constexpr int kFishKinds = 5;
constexpr int kGiantKinds = 3;
constexpr int kFishFrames = 3;  // a swing 0, 1, 2, 1, 0 ...; each frame also mirrored
constexpr int kGiantFrames = 6;
constexpr int kRippleFrames = 3;  // each in a left and a right piece
constexpr int kMenuEntries = 4;
constexpr int kCheatRows = 3;
constexpr int kCheatLength = 7;

struct TFish {
  u8 X = 0;  // cells, left edge
  u8 Y = 0;  // cells, top edge
  u8 State = 0;
  u8 MinX = 0;
  u8 MaxX = 0;
  u8 Kind = 0;
  s8 DX = 0;  // cells per tick; negative swims left
};

// The joystick records as the system reports them: the axis ranges of the
// device, and one reading.
struct TJoyCaps {
  std::uint32_t wXmin = 0, wXmax = 0, wYmin = 0, wYmax = 0;
  std::uint32_t wNumButtons = 0;
};
struct TJoyInfo {
  std::uint32_t wXpos = 0, wYpos = 0, wZpos = 0, wButtons = 0;
};

struct TJoyState {
  bool Valid = false;
  bool Present = false;
  u8 Id = 0;
  TJoyCaps Caps;
  TJoyInfo Info;
  bool Button1 = false, Button2 = false, Button3 = false, Button4 = false;
  bool JoyLeft = false, JoyRight = false, JoyUp = false, JoyDown = false;
};

struct TAngler {
  u8 HookX = 0;  // cells
  u8 HookY = 0;  // cells
  u8 Pose = 0;   // 0 nothing hooked, 1 a fish on the hook, 2 reeling in
  u16 Score = 0;
  bool Left = false, Right = false, Up = false, Down = false;  // this tick's requests
  s8 Catch = 0;                                                // slot of the hooked fish, kNoFish for none
  TJoyState Joy;
};

// Where each angler's pose picture stands and where its rod tip is, in pixels.
struct TPoseEntry {
  u16 SpriteX, SpriteY, RodTipX, RodTipY;
};
inline constexpr TPoseEntry PoseTable[kAnglers][kPoses] = {
    {{78, 106, 307, 108}, {67, 112, 310, 114}, {57, 104, 311, 106}},
    {{736, 129, 740, 132}, {737, 133, 738, 134}, {735, 132, 736, 133}},
};

// The three hidden key sequences: KOWTELZ, VEMDORQ, GAXURBY.
inline constexpr u8 CheatTable[kCheatRows][kCheatLength] = {
    {'K', 'O', 'W', 'T', 'E', 'L', 'Z'},
    {'V', 'E', 'M', 'D', 'O', 'R', 'Q'},
    {'G', 'A', 'X', 'U', 'R', 'B', 'Y'},
};

// What the rules ask of the main window; the window carries it out when the
// event that asked has been handled.
struct TWindowRequests {
  bool AnimationClock = false;   // AniTimer runs: from a level's set-up to the return to the menu
  bool OpenProductPage = false;  // once, then cleared by the window
  bool Close = false;            // the program ends after this event
};

struct GameState {
  u8 GameScreen = 0;
  u8 MenuIndex = 0;
  u8 Dialog = 0;
  u8 Level = 0;
  u8 Match = 0;
  u8 FishLeft = 0;  // fish of the level still in play, minus one
  u8 Language = 0;
  s8 ComputerTarget = 0;
  u8 CheatRow = 0;
  u8 CheatPos = 0;
  u8 FishFrame = 0;
  bool FishFrameUp = false;
  u8 RippleFrame = 0;
  u8 GiantX = 0;  // cells; the big fish's top edge is always pixel row 320
  u8 GiantFrame = 0;
  bool GiantFrameUp = false;
  u8 GiantKind = 0;
  s8 GiantDX = 0;
  bool ConfirmPressed = false;
  bool CancelPressed = false;  // survives the end of a tick until a screen acts on it
  bool ButtonLatch = false;
  bool EscapeHeld = false;  // sampled with the other keys, acted on by the Escape poll

  std::array<TFish, kFishSlots> Fish{};
  std::array<TAngler, kAnglers> Anglers{};

  std::uint32_t RandSeed = 0;  // the one random generator's state

  TWindowRequests Window;
};

}  // namespace kelpen
