// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The animation clock: the back-and-forth frames of the big fish and the small
// fish, the ripple cycle, the standstill under a dialog, and the restart at a
// new level.
#include <vector>

#include "game/animation.h"
#include "game/level_setup.h"
#include "tests/game/match_fixture.h"

namespace kelpen {

using namespace match_fixture;

namespace {

class Animation : public ::testing::Test, public MatchFixture {};

struct Frames {
  int giant, fish, ripple;
  bool operator==(const Frames&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Frames& f) {
  return os << "{" << f.giant << "," << f.fish << "," << f.ripple << "}";
}

std::vector<Frames> Steps(MatchFixture& m, int steps) {
  std::vector<Frames> seen;
  for (int i = 0; i < steps; ++i) {
    AnimationStep(m.g);
    seen.push_back({m.g.GiantFrame, m.g.FishFrame, m.g.RippleFrame});
  }
  return seen;
}

TEST_F(Animation, SequencesFromALevelStart) {
  const int giant[] = {1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2};
  const int fish[] = {1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2};
  const int ripple[] = {1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1};
  std::vector<Frames> want;
  want.reserve(22);
  for (int i = 0; i < 22; ++i) want.push_back({giant[i], fish[i], ripple[i]});
  // Whatever direction the big fish was left with, frame 0 turns it upward.
  for (bool giantUp : {true, false}) {
    SCOPED_TRACE(giantUp);
    g.GiantFrameUp = giantUp;
    SpielStarten(g, sizes);
    EXPECT_EQ(Steps(*this, 22), want);
  }
}

TEST_F(Animation, CountersRestartWhenANewLevelIsLaidOutMidCycle) {
  SpielStarten(g, sizes);
  Steps(*this, 7);  // big fish on its way down at 3, fish at 2... mid cycle
  ++g.Level;
  SpielStarten(g, sizes);
  EXPECT_EQ(Steps(*this, 3), (std::vector<Frames>{{1, 1, 1}, {2, 2, 2}, {3, 1, 0}}));
}

TEST_F(Animation, DialogFreezesEveryCounter) {
  for (u8 dialog : {dlgQuitNo, dlgQuitYes, dlgLeaveNo, dlgLeaveYes}) {
    SCOPED_TRACE(int{dialog});
    SpielStarten(g, sizes);
    Steps(*this, 4);
    const Frames before{g.GiantFrame, g.FishFrame, g.RippleFrame};
    const bool giantUp = g.GiantFrameUp, fishUp = g.FishFrameUp;
    g.Dialog = dialog;
    const std::vector<Frames> frozen = Steps(*this, 25);
    for (const Frames& f : frozen) EXPECT_EQ(f, before);
    EXPECT_EQ(g.GiantFrameUp, giantUp);
    EXPECT_EQ(g.FishFrameUp, fishUp);
    g.Dialog = dlgNone;
    // Carries on from the same frames: step 5 of the sequences is {5, 1, 2}.
    EXPECT_EQ(Steps(*this, 1).front(), (Frames{5, 1, 2}));
  }
}

}  // namespace

}  // namespace kelpen
