// Which shadow casters the kept map holds and which are drawn each frame as moving, frame by frame.

#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ShadowCasterSplit.h"

namespace engine::test {
namespace {

// Three parts at x = 0, 1, 2: one box batch of two, one sphere batch of one.
struct Casters {
  std::vector<DrawInstance> instances{{glm::translate(Mat4(1), Vec3(0, 0, 0)), Color::White()},
                                      {glm::translate(Mat4(1), Vec3(1, 0, 0)), Color::White()},
                                      {glm::translate(Mat4(1), Vec3(2, 0, 0)), Color::White()}};
  // The last two numbers are the first instance and the count: boxes are instances 0 and 1, the
  // sphere is instance 2.
  std::vector<Batch> batches{{Primitive::Box, Material::Opaque, 0, 2}, {Primitive::Sphere, Material::Opaque, 2, 1}};
  void Move(size_t i, float dx) { instances[i].model = glm::translate(instances[i].model, Vec3(dx, 0, 0)); }
  // Rewrites the batches for one box and one sphere, so it fits only a single drop of a box, i
  // being 0 or 1; the sphere then slides from index 2 to 1.
  void Drop(size_t i) {
    instances.erase(instances.begin() + static_cast<std::ptrdiff_t>(i));
    batches = {{Primitive::Box, Material::Opaque, 0, 1}, {Primitive::Sphere, Material::Opaque, 1, 1}};
  }
};

// One step after the first frame: change runs, then Split gets boxChanged and must return redraw.
// still is compared only when redraw is true, so its 0 in other rows says nothing.
struct Frame {
  std::function<void(Casters&)> change;
  bool boxChanged;
  bool redraw;
  size_t still;   // parts drawn into the kept map (when it is drawn)
  size_t moving;
};

struct Case {
  const char* name;
  std::vector<Frame> frames;  // after a first frame that keeps all three
};

const auto kNothing = [](Casters&) {};
// Adds to the current position, so using it in successive frames gives a new matrix each time: x =
// 0.1, then 0.2.
const auto kMoveFirst = [](Casters& c) { c.Move(0, 0.1f); };

Case Resting() {
  // Moves once, then rests: it joins the kept map after its rest.
  Case k{"a part that stops moving joins the kept map after a rest", {{kMoveFirst, false, true, 2, 1}}};
  // The part counts as moving for kRestFrames - 1 unmoved frames and joins on the next. With a
  // kRestFrames of 3, frames 2 and 3 still draw it apart and frame 4 redraws the map with all
  // three.
  for (uint32_t i = 1; i < ShadowCasterSplit::kRestFrames; ++i) k.frames.push_back({kNothing, false, false, 0, 1});
  k.frames.push_back({kNothing, false, true, 3, 0});
  k.frames.push_back({kNothing, false, false, 0, 0});
  return k;
}

TEST(ShadowCasterSplitTest, KeepsWhatStandsStillAndDrawsWhatMovesEachFrame) {
  const Case cases[] = {
      {"nothing changes", {{kNothing, false, false, 0, 0}, {kNothing, false, false, 0, 0}}},
      {"a part that keeps moving is drawn each frame, the kept map once",
       {{kMoveFirst, false, true, 2, 1}, {kMoveFirst, false, false, 0, 1}, {kMoveFirst, false, false, 0, 1}}},
      {"the light's box moves: the kept map again, the moving part still apart",
       {{kMoveFirst, false, true, 2, 1}, {kMoveFirst, true, true, 2, 1}, {kMoveFirst, false, false, 0, 1}}},
      {"a kept part leaves", {{[](Casters& c) { c.Drop(1); }, false, true, 2, 0}}},
      {"a part of the other batch moves", {{[](Casters& c) { c.Move(2, 1); }, false, true, 2, 1}}},
      Resting(),
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Fresh casters and a fresh split for each case, since both carry state from frame to frame.
    Casters c;
    ShadowCasterSplit split;
    ASSERT_TRUE(split.Split(c.instances, c.batches, true));
    EXPECT_EQ(split.StillInstances().size(), 3u);
    EXPECT_EQ(split.StillBatches().size(), 2u);
    for (size_t f = 0; f < k.frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f + 1));
      const Frame& frame = k.frames[f];
      frame.change(c);
      EXPECT_EQ(split.Split(c.instances, c.batches, frame.boxChanged), frame.redraw);
      if (frame.redraw) {
        EXPECT_EQ(split.StillInstances().size(), frame.still);
      }
      EXPECT_EQ(split.MovingInstances().size(), frame.moving);
    }
  }
}

TEST(ShadowCasterSplitTest, MovingPartsKeepTheirMeshesInBatches) {
  Casters c;
  ShadowCasterSplit split;
  // Puts all three parts in the kept map, so that the moves below have something to differ from.
  split.Split(c.instances, c.batches, true);
  c.Move(1, 0.5f);
  c.Move(2, 0.5f);
  split.Split(c.instances, c.batches, false);
  ASSERT_EQ(split.MovingBatches().size(), 2u);
  EXPECT_EQ(split.MovingBatches()[0].mesh, Primitive::Box);
  EXPECT_EQ(split.MovingBatches()[1].mesh, Primitive::Sphere);
  // first counts within MovingInstances: the sphere is instance 2 of the casters but 1 here, after
  // the one moved box.
  EXPECT_EQ(split.MovingBatches()[1].first, 1u);
  EXPECT_EQ(split.MovingInstances()[0].model, c.instances[1].model);
  // The only sphere moved, so its batch is left out of the still list, not kept with a count of 0.
  ASSERT_EQ(split.StillBatches().size(), 1u);
  EXPECT_EQ(split.StillInstances()[0].model, c.instances[0].model);
}

}  // namespace
}  // namespace engine::test
