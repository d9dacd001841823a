/*
 * Checks how instances are sorted and grouped into draws. Instances are added in a deliberate
 * order, build() arranges them, and the tests read back the instance order and the batches, whose
 * first and count index into that instance array. Opaque instances may be regrouped freely, but
 * blended ones must keep their depth order, which limits what can be merged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/InstanceBatcher.h"

namespace od::test {
namespace {

using Batch = InstanceBatcher::Batch;

// Each instance is told apart by its colour's red channel.
void add(InstanceBatcher& b, int mesh, int texture, float id, bool blended = false,
         float depth = 0.f) {
  // The alpha only mirrors the blended flag, which is passed on its own; the ids carry the order
  // checks.
  b.add(mesh, texture, glm::mat4(1.f), {id, 0.f, 0.f, blended ? 0.5f : 1.f}, blended, depth);
}

std::vector<float> ids(const InstanceBatcher& b) {
  std::vector<float> out;
  for (const InstanceBatcher::Instance& i : b.instances()) out.push_back(i.color.x);
  return out;
}

void expectBatches(const InstanceBatcher& b, const std::vector<Batch>& want) {
  // A fatal check, because the loop below indexes the batches by the expected count.
  ASSERT_EQ(b.batches().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const Batch& got = b.batches()[i];
    EXPECT_EQ(got.mesh, want[i].mesh) << "batch " << i;
    EXPECT_EQ(got.texture, want[i].texture) << "batch " << i;
    EXPECT_EQ(got.first, want[i].first) << "batch " << i;
    EXPECT_EQ(got.count, want[i].count) << "batch " << i;
    EXPECT_EQ(got.blended, want[i].blended) << "batch " << i;
  }
}

TEST(InstanceBatcherTest, OpaqueInstancesMakeOneDrawPerMeshAndTextureInAddOrder) {
  InstanceBatcher b;
  add(b, 1, 0, 1);
  add(b, 0, 0, 2);
  add(b, 1, 0, 3);
  add(b, 1, 2, 4);
  add(b, 0, 0, 5);
  b.build();
  // Sorted by mesh and then texture, the ids become 2, 5 | 1, 3 | 4, so the batches start at 0, 2
  // and 4. Within a batch the add order stays.
  expectBatches(b, {{0, 0, 0, 2, false}, {1, 0, 2, 2, false}, {1, 2, 4, 1, false}});
  EXPECT_EQ(ids(b), (std::vector<float>{2, 5, 1, 3, 4}));
  // The matrix and the shading travel with their instance.
  InstanceBatcher moved;
  // Mesh 3 is added before mesh 2, so build() swaps them; the shading must move too, and it is
  // zero when not given.
  moved.add(3, 0, glm::mat4(1.f), glm::vec4(1.f), false, 0.f, {0.9f, 0.8f, 0.7f, 1.f});
  moved.add(2, 0, glm::mat4(2.f), glm::vec4(1.f), false);
  moved.build();
  EXPECT_EQ(moved.instances()[0].model, glm::mat4(2.f));
  EXPECT_EQ(moved.instances()[0].shading, glm::vec4(0.f));
  EXPECT_EQ(moved.instances()[1].shading, glm::vec4(0.9f, 0.8f, 0.7f, 1.f));
}

TEST(InstanceBatcherTest, BlendedInstancesFollowFarthestFirstAndMergeOnlyNeighbours) {
  InstanceBatcher b;
  add(b, 0, 0, 1, true, 5.f);
  add(b, 0, 0, 2, true, 20.f);
  add(b, 1, 0, 3, true, 10.f);
  add(b, 0, 0, 4, true, 1.f);
  add(b, 2, 0, 5);             // opaque, added last, drawn first
  add(b, 0, 0, 6, true, 5.f);  // as far as 1: the one added first goes first
  b.build();
  // Depths 20, 10, 5, 5, 1 give 2, 3, 1, 6, 4 after the opaque 5. Ids 1, 6 and 4 share mesh and
  // texture side by side and become one draw; id 2 shares them too, but id 3 lies between.
  EXPECT_EQ(ids(b), (std::vector<float>{5, 2, 3, 1, 6, 4}));
  expectBatches(b,
                {{2, 0, 0, 1, false}, {0, 0, 1, 1, true}, {1, 0, 2, 1, true}, {0, 0, 3, 3, true}});
}

TEST(InstanceBatcherTest, ClearStartsTheNextPassEmpty) {
  InstanceBatcher b;
  add(b, 0, 0, 1);
  add(b, 0, 1, 2, true, 3.f);
  b.build();
  b.clear();
  // Building with nothing added must also drop the previous output, not just the pending input.
  b.build();
  EXPECT_TRUE(b.batches().empty());
  EXPECT_TRUE(b.instances().empty());
  add(b, 4, 0, 7);
  b.build();
  expectBatches(b, {{4, 0, 0, 1, false}});
  EXPECT_EQ(ids(b), (std::vector<float>{7}));
}

}  // namespace
}  // namespace od::test
