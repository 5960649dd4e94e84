// A long scissors drag drops one piece of hair per strand under the blades on every move;
// finished pieces leave the scene, so their number levels off and falls to zero afterwards.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "SalonTest.h"

namespace salon_test {
namespace {

TEST_F(SalonTest, FallingPiecesLevelOffDuringALongDragAndAreGoneAfterIt) {
    openSalon();
    selectTool("Scissors");
    began(360, 430);
    // Twelve seconds, one move a frame, back and forth across the roots at an even pace, so
    // the blades always have strands (if only their cut stubs) under them.
    const int kFrames = 720;
    std::vector<int> live;
    for (int f = 0; f < kFrames; ++f) {
        const float phase = static_cast<float>(f % 120) / 60.0f;  // 0..2, one sweep a second
        const float x = 360.0f + 300.0f * (phase < 1.0f ? phase : 2.0f - phase);
        std::ostringstream line;
        line << "touch moved " << x << " 430\nframes 1\n";
        run(line.str());
        live.push_back(emitters());
    }
    ended(360, 430);
    const int early = *std::max_element(live.begin() + 300, live.begin() + 420);
    const int late = *std::max_element(live.begin() + 600, live.end());
    EXPECT_GT(early, 0);
    EXPECT_GT(late, 0);
    // Kept pieces would keep adding up: twice as many by the end as in the fifth second.
    std::printf("falling pieces: fifth second %d, last seconds %d\n", early, late);
    EXPECT_LE(late, early * 3 / 2) << "fifth second " << early << ", last seconds " << late;
    run("wait 6\n");
    EXPECT_EQ(emitters(), 0);
}

}  // namespace
}  // namespace salon_test
