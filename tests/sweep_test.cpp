// Long runs: the perfect bot over every stage, and a long championship run that uses up the
// parked-car pool.
#include <gtest/gtest.h>

#include "catalogue/FishObject.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"
#include "support/run_fixture.hpp"

namespace {

class SweepTest : public RunFixture {
 protected:
  void SetUp() override { Boot(5); }
};

TEST_F(SweepTest, APerfectPlayerWinsEveryStage) {
  for (int level = 0; level <= 88; ++level) {
    LayOut(level);
    const int target = MainCamera::parkingTargetFullCount;
    // A parking takes a few seconds of driving at most: allow 20 s of play per parking.
    EXPECT_TRUE(PlayUntilParkings(target, target * 1000)) << "stage " << level << ": " << MainCamera::parkingSuccessCount
                                                         << " of " << target << (run().GameCarCrash_Bool ? ", crashed" : "");
    EXPECT_TRUE(MainCamera::GameCarSuccess_Bool) << "stage " << level;
  }
}

// A long championship run: every level drives, former driving cars that are not the previous
// one stay shown until the next run, pieces come and go hundreds of times; nothing may hang,
// the road must stay full, and cars are only made as needed. (The pool running dry is
// covered directly by the catalogue's tests.)
TEST_F(SweepTest, TwoHundredChampionshipParkingsWithoutACrash) {
  LayOut(89);
  ASSERT_TRUE(PlayUntilParkings(200, 200 * 1000)) << MainCamera::parkingSuccessCount << " parkings"
                                                  << (run().GameCarCrash_Bool ? ", crashed" : "");
  FishObject& catalogue = *game.fishObject;
  // Every position of the road without a bay still holds a parked car.
  for (int slot = 0; slot < 4; ++slot)
    for (int p = 0; p < 6; ++p) {
      const bool bay = run().BlankPosition_List[slot][p].z > 0.0f;
      const bool line = std::find(run().Load_Line_List.begin(), run().Load_Line_List.end(), run().LoadActive_List[slot]) !=
                        run().Load_Line_List.end();
      if (line && !bay) {
        EXPECT_NE(run().LoadCarsActive_List[slot][p], nullptr);
      }
    }
  // Cars are made only as needed: about one per parking (former driving cars stay out) and
  // no more than the road holds on top.
  EXPECT_LT(catalogue.Level_GameCar_List.size(), 76u + 200u + 30u);
}

}  // namespace
