// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// What the play screen draws into the back buffer: the layers in their order,
// the frames of fish and big fish by their direction, the lines from the rod
// tips to the hooks, and the texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/fixed_texts.h"
#include "tests/app/screen_fixture.h"

namespace kelpen {

using namespace screens;

namespace {

// A running level 9 with no fish in play, both hooks hanging straight down from
// the rod tips of pose 0, the big fish at the far left.
void EmptyLake(Screens& s) {
  // Tests with several cases call this at the start of each one, since state survives between
  // paints, and then change only the fields they examine.
  GameState& g = s.g;
  g.GameScreen = gsPlaying;
  g.Match = msRunning;
  g.Dialog = dlgNone;
  g.Level = 9;
  g.Language = 0;
  g.RippleFrame = 1;
  g.FishFrame = 1;
  for (TFish& f : g.Fish) f = TFish{0, 0, fsGone, 0, 0, 0, 2};
  // Game positions count in steps of 4 pixels: 76 and 185 become x 304 and 740, and a HookY of 140
  // becomes y 560.
  g.Anglers[0].HookX = 76;
  g.Anglers[1].HookX = 185;
  for (TAngler& a : g.Anglers) {
    a.HookY = 140;
    a.Pose = 0;
    a.Score = 0;
    a.Catch = kNoFish;
  }
  g.GiantKind = 0;
  // The big fish is still drawn. At 0 it covers (0, 320) .. (119, 367), away from the spot at
  // (600, 400) where single fish are tested.
  g.GiantX = 0;
  g.GiantFrame = 0;
  g.GiantDX = 2;
}

// Takes game units, which must fit 0 .. 255 because they are narrowed to u8; 150, 100 lands at
// pixel (600, 400). Fields not named here keep what the slot held, so EmptyLake should run first.
// A hooked state does not tie the fish to an angler; the caller sets Catch for that.
TFish& PutFish(Screens& s, int slot, int x, int y, u8 kind, s8 dx, u8 state = fsFree) {
  TFish& f = s.g.Fish[slot];
  f.X = static_cast<u8>(x);
  f.Y = static_cast<u8>(y);
  f.Kind = kind;
  f.DX = dx;
  f.State = state;
  return f;
}

// Searches a 3 x 3 block, since the pixel a line drawing picks may differ by one from the rounded
// ideal point.
bool BlackNear(const Screens& s, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (s.At(x + dx, y + dy) == kBlack) return true;
  return false;
}

}  // namespace

// One frame holds all layers, with many probes placed in pairs on both sides of an edge, such as
// rows 71 and 72 of the score panel. A layer that moves, grows or changes its place in the order
// fails by name.
TEST(PlayScreen, LayersFromLakeToBigFish) {
  Screens s;
  ASSERT_TRUE(s.started);
  EmptyLake(s);
  s.g.Anglers[0].HookX = 100;  // hooks at (400, 600) and (640, 600)
  s.g.Anglers[0].HookY = 150;
  s.g.Anglers[1].HookX = 160;
  s.g.Anglers[1].HookY = 150;
  s.g.GiantKind = 1;
  // Pixel x is 4 * 30 = 120, so the 120 x 48 picture ends at column 239 and row 367. Its last two
  // columns are white, which makes 237 the last coloured one.
  s.g.GiantX = 30;
  s.g.GiantFrame = 2;
  s.Paint();
  struct Probe {
    const char* what;
    int x, y;
    Pixel colour;
    // False only for the lake, which is compared through Near; the other pictures must match to
    // the exact pixel value.
    bool exact;
  };
  const Probe probes[] = {
      {"lake", 512, 700, kLake, false},
      {"score panel", 700, 50, kScorePanel, true},
      {"score panel bottom row", 700, 71, kScorePanel, true},
      {"lake below the panel", 700, 72, kLake, false},
      {"left angler", 75, 290, kAnglerBody, true},
      {"left angler, bottom right", 169, 309, kAnglerBody, true},
      {"beside the left angler", 170, 309, kLake, false},
      {"right angler", 986, 300, kAnglerBody, true},
      {"beside the right angler", 987, 300, kLake, false},
      {"left pose over its angler", 80, 200, Pose(0), true},
      {"left pose, top left", 78, 106, Pose(0), true},
      {"right pose", 970, 135, Pose(0), true},
      {"right pose, top left", 736, 129, Pose(0), true},
      {"buoy", 495, 305, kBuoy, true},
      {"buoy, bottom row", 531, 311, kBuoy, true},
      {"right of the buoy", 532, 305, kLake, false},
      // Ripple frame 1: slice 2 from the buoy's left edge (492), slice 3 ending
      // at its right edge (476 + 56 = 532), slice 3 drawn last.
      {"right ripple", 478, 314, Ripple(3), true},
      {"left ripple under the right one's white", 530, 314, Ripple(2), true},
      {"left ripple", 540, 317, Ripple(2), true},
      {"left of the ripples", 475, 314, kLake, false},
      {"left ripple's white", 546, 314, kLake, false},
      {"below the ripples", 500, 318, kLake, false},
      {"big fish", 120, 320, GiantColour(1, 2), true},
      {"big fish, bottom", 237, 367, GiantColour(1, 2), true},
      {"big fish's white", 238, 330, kLake, false},
      {"above the big fish", 130, 319, kLake, false},
      {"below the big fish", 130, 368, kLake, false},
  };
  for (const Probe& p : probes) {
    const Pixel got = s.At(p.x, p.y);
    EXPECT_TRUE(p.exact ? got == p.colour : Near(got, p.colour))
        << p.what << " at (" << p.x << ", " << p.y << "): " << std::hex << got;
  }
}

// A step of zero or more draws the frame as stored and a negative one mirrors it. The limits -128
// and 127 make sure the step is read as signed. Of the states tried only fsGone hides the fish;
// hooked ones are drawn like free ones.
TEST(PlayScreen, FishFrameAndFacingFollowTheStep) {
  Screens s;
  ASSERT_TRUE(s.started);
  struct Case {
    s8 dx;
    u8 fishFrame, kind, state;
    bool drawn, mirrored;
  };
  // One case per line reads as a table.
  // clang-format off
  const Case cases[] = {
      {2, 0, 0, fsFree, true, false},         {0, 1, 2, fsFree, true, false},
      {-1, 2, 4, fsFree, true, true},         {-128, 0, 3, fsHooked, true, true},
      {127, 2, 1, fsHooked + 1, true, false}, {2, 1, 0, fsGone, false, false},
      {-2, 1, 3, fsGone, false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE("dx " + std::to_string(c.dx) + ", frame " + std::to_string(c.fishFrame) + ", kind " +
                 std::to_string(c.kind) + ", state " + std::to_string(c.state));
    EmptyLake(s);
    s.g.FishFrame = c.fishFrame;
    PutFish(s, 5, 150, 100, c.kind, c.dx, c.state);  // 40 x 20 at (600, 400)
    s.Paint();
    // The sheet's white columns are at the right; mirrored frames have them at the left.
    const Pixel fish = FishColour(c.kind, c.fishFrame);
    // The two white columns tell the facing: at (639, 419) a frame drawn as stored shows the lake,
    // while a mirrored one shows it at (600, 400). A hidden fish shows the lake at both, and in
    // the middle too.
    const bool leftDrawn = c.drawn && !c.mirrored, rightDrawn = c.drawn && c.mirrored;
    EXPECT_TRUE(leftDrawn ? s.At(600, 400) == fish : Near(s.At(600, 400), kLake)) << std::hex << s.At(600, 400);
    EXPECT_TRUE(rightDrawn ? s.At(639, 419) == fish : Near(s.At(639, 419), kLake)) << std::hex << s.At(639, 419);
    EXPECT_TRUE(c.drawn ? s.At(620, 410) == fish : Near(s.At(620, 410), kLake));
    EXPECT_TRUE(Near(s.At(620, 420), kLake));
  }
}

// Follows the same sign rule as the small fish, but takes its frame from GiantFrame instead of the
// shared FishFrame; frames up to 5 are tried.
TEST(PlayScreen, BigFishFrameAndFacingFollowTheStep) {
  Screens s;
  ASSERT_TRUE(s.started);
  struct Case {
    s8 dx;
    u8 frame, kind, x;
    bool mirrored;
  };
  const Case cases[] = {
      {2, 0, 0, 30, false}, {-2, 5, 2, 100, true}, {0, 3, 1, 60, false}, {-128, 1, 0, 200, true}, {127, 4, 2, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dx " + std::to_string(c.dx) + ", frame " + std::to_string(c.frame));
    EmptyLake(s);
    s.g.GiantDX = c.dx;
    s.g.GiantFrame = c.frame;
    s.g.GiantKind = c.kind;
    s.g.GiantX = c.x;
    s.Paint();
    // For GiantX 200 the picture spans 800 .. 919. Column x + 60 is coloured in both facings, so
    // it serves for the top and bottom edges, while the outer columns reveal the mirroring.
    const int x = 4 * c.x;
    const Pixel giant = GiantColour(c.kind, c.frame);
    EXPECT_EQ(s.At(x + 60, 320), giant);
    EXPECT_EQ(s.At(x + 60, 367), giant);
    EXPECT_TRUE(Near(s.At(x + 60, 319), kLake)) << "top edge at 320 whatever the kind";
    EXPECT_TRUE(Near(s.At(x + 60, 368), kLake));
    EXPECT_TRUE(c.mirrored ? Near(s.At(x, 340), kLake) : s.At(x, 340) == giant);
    EXPECT_TRUE(c.mirrored ? s.At(x + 119, 340) == giant : Near(s.At(x + 119, 340), kLake));
  }
}

TEST(PlayScreen, FishCoverTheBigFishTheHooksAndEachOtherInSlotOrder) {
  Screens s;
  ASSERT_TRUE(s.started);
  EmptyLake(s);
  s.g.FishFrame = 0;
  s.g.GiantX = 30;                 // (120, 320) .. (239, 367)
  PutFish(s, 0, 40, 82, 0, 2);     // (160, 328) on the big fish
  PutFish(s, 3, 150, 120, 1, 2);   // (600, 480)
  PutFish(s, 7, 155, 122, 2, -2);  // (620, 488), over slot 3
  s.g.Anglers[0].HookX = 100;      // hook corner at (399, 598), line end (400, 600)
  s.g.Anglers[0].HookY = 150;
  // Game position (99, 147) times 4 gives the corner (396, 588), and 20 rows end at 607. The shank
  // runs from 598 to 609, so its lowest two rows stay visible under the fish.
  PutFish(s, 10, 99, 147, 4, 2, fsHooked);  // (396, 588) .. (435, 607), over the line's end
  s.g.Anglers[0].Catch = 10;
  s.Paint();
  EXPECT_EQ(s.At(161, 329), FishColour(0, 0));
  // Ten columns left of the fish in slot 0, so the big fish is shown to be there and merely
  // covered at the probe before.
  EXPECT_EQ(s.At(150, 329), GiantColour(0, 0));
  // Lies in both slot 3 (600 .. 639) and slot 7 (620 .. 659); the higher slot is drawn later and
  // wins. The next probe is in slot 3 alone.
  EXPECT_EQ(s.At(630, 490), FishColour(2, 0));
  EXPECT_EQ(s.At(605, 485), FishColour(1, 0));
  EXPECT_EQ(s.At(400, 600), FishColour(4, 0));
  EXPECT_EQ(s.At(400, 607), FishColour(4, 0));
  EXPECT_EQ(s.At(400, 608), kBlack) << "the hook's shank below the fish";
}

TEST(PlayScreen, LineFromTheRodTipOfTheCurrentPoseToTheBlackHook) {
  Screens s;
  ASSERT_TRUE(s.started);
  struct Case {
    int angler;
    u8 pose, hookX, hookY;
  };
  const Case cases[] = {
      {0, 0, 60, 100}, {0, 1, 120, 180}, {0, 2, 90, 120}, {1, 0, 200, 90}, {1, 1, 130, 170}, {1, 2, 160, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("angler " + std::to_string(c.angler) + ", pose " + std::to_string(c.pose));
    // Resets the other angler too, so its line hangs straight down while the tested one moves.
    EmptyLake(s);
    TAngler& a = s.g.Anglers[c.angler];
    a.Pose = c.pose;
    a.HookX = c.hookX;
    a.HookY = c.hookY;
    // An earlier screen may have left any text colour; the hook still comes out black.
    s.Canvas().Font.Color = clBlue;
    s.Paint();
    const TPoseEntry& tip = PoseTable[c.angler][c.pose];
    // The rod tips in PoseTable are already pixels, whereas hook positions need the factor 4: 60,
    // 100 becomes (240, 400).
    const int hx = 4 * c.hookX, hy = 4 * c.hookY;
    EXPECT_EQ(s.At(tip.RodTipX, tip.RodTipY), kBlack) << "line start";
    // The end itself is left out because the black shank covers it and would hide a line that
    // stops short.
    for (double t : {0.25, 0.5, 0.75, 0.95}) {
      const int x = static_cast<int>(std::lround(tip.RodTipX + t * (hx - tip.RodTipX)));
      const int y = static_cast<int>(std::lround(tip.RodTipY + t * (hy - tip.RodTipY)));
      EXPECT_TRUE(BlackNear(s, x, y)) << "line at " << t << ": (" << x << ", " << y << ")";
    }
    // The rod tips of the other poses are off this line.
    for (int other = 0; other < 3; ++other) {
      if (other == c.pose) continue;
      const TPoseEntry& o = PoseTable[c.angler][other];
      const double len = std::hypot(hx - tip.RodTipX, hy - tip.RodTipY);
      // Perpendicular distance from the other rod tip to the line, as the cross product divided by
      // the length. Tips within 2 pixels are passed over, since the correct line itself may
      // blacken them.
      const double dist =
          std::abs((hx - tip.RodTipX) * (tip.RodTipY - o.RodTipY) - (tip.RodTipX - o.RodTipX) * (hy - tip.RodTipY)) /
          len;
      if (dist > 2) {
        EXPECT_NE(s.At(o.RodTipX, o.RodTipY), kBlack) << "rod tip of pose " << other;
      }
    }
    // The hook picture's corner is 1 left of and 2 above the line's end; its
    // shank (column 1) is black, the rest of it transparent.
    for (int y = hy - 2; y < hy + 10; ++y) EXPECT_EQ(s.At(hx, y), kBlack) << "shank row " << y;
    // The shank has 12 rows, hy - 2 to hy + 9, so this is the first row below it. The side probes
    // use hy + 5, past the line's end at hy, where the line cannot be mistaken for part of the
    // hook.
    EXPECT_TRUE(Near(s.At(hx, hy + 10), kLake));
    EXPECT_TRUE(Near(s.At(hx - 1, hy + 5), kLake));
    EXPECT_TRUE(Near(s.At(hx + 1, hy + 5), kLake));
  }
}

TEST(PlayScreen, ScoresEndAt280And950EditionLabelAt630) {
  Screens s;
  ASSERT_TRUE(s.started);
  SKIP_WITHOUT_TYPEFACE(s);
  struct Case {
    u16 player, computer;
  };
  // Covers both ends of the u16 range: 0 must appear as a single digit, and 65535 must neither
  // wrap nor turn negative.
  for (const Case c : {Case{0, 0}, Case{7, 1234}, Case{65535, 40}, Case{10000, 65535}}) {
    SCOPED_TRACE(std::to_string(c.player) + " : " + std::to_string(c.computer));
    EmptyLake(s);
    s.g.Anglers[0].Score = c.player;
    s.g.Anglers[1].Score = c.computer;
    s.Paint();
    const std::string player = std::to_string(c.player), computer = std::to_string(c.computer);
    // Numbers are aligned by their right end, so the start moves left as digits are added while
    // the end stays at 280. The two scores also differ in height, 20 against 16.
    EXPECT_TRUE(s.TextAt(player, 280 - s.TextWidth(player, 18), 20, 18, clBlack));
    EXPECT_TRUE(s.TextAt(computer, 950 - s.TextWidth(computer, 18), 16, 18, clBlack));
    EXPECT_TRUE(s.TextAt(kEditionLabel, 630 - s.TextWidth(kEditionLabel, 36), 16, 36, clBlack));
  }
}

TEST(PlayScreen, LevelLabelCentredUnderTheTitle) {
  Screens s;
  ASSERT_TRUE(s.started);
  SKIP_WITHOUT_TYPEFACE(s);
  struct Case {
    u8 language, level;
  };
  for (const Case c : {Case{0, 1}, Case{0, 9}, Case{3, 5}}) {
    EmptyLake(s);
    s.g.Language = c.language;
    s.g.Level = c.level;
    s.Paint();
    const std::string label = "L" + std::to_string(c.language) + "K35 " + std::to_string(c.level);
    EXPECT_TRUE(s.TextAt(label, 512 - s.TextWidth(label, 18) / 2, 226, 18, clBlack));
  }
}

}  // namespace kelpen
