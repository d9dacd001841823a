/*
 * Turns the instances added for a pass into one sorted array and the ranges to draw from it. add()
 * stores the data and a small entry pointing at it; build() sorts only the entries and copies the
 * instances out in that order. clear() comes before the next pass, since build() leaves the added
 * ones in place.
 */
#include "platform/render/InstanceBatcher.h"

#include <algorithm>

namespace od {

namespace {
// Casting through unsigned 32 bits keeps a negative texture from spilling ones into the mesh half:
// mesh 2, texture -1 gives 0x00000002FFFFFFFF, which build() splits back into 2 and -1.
std::uint64_t keyOf(int mesh, int texture) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(mesh)) << 32) |
         static_cast<std::uint32_t>(texture);
}
}  // namespace

void InstanceBatcher::clear() {
  added_.clear();
  entries_.clear();
  instances_.clear();
  batches_.clear();
}

void InstanceBatcher::add(int mesh, int texture, const glm::mat4& model, const glm::vec4& color,
                          bool blended, float depth, const glm::vec4& shading) {
  entries_.push_back(
      {keyOf(mesh, texture), depth, static_cast<std::uint32_t>(added_.size()), blended});
  added_.push_back({model, color, shading});
}

void InstanceBatcher::build() {
  // The index breaks every tie, so the order is total and the same on every run (std::sort is
  // not stable, and stable_sort would allocate).
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    if (a.blended != b.blended) return !a.blended;
    if (a.blended && a.depth != b.depth) return a.depth > b.depth;
    if (!a.blended && a.key != b.key) return a.key < b.key;
    return a.index < b.index;
  });
  instances_.clear();
  batches_.clear();
  for (const Entry& e : entries_) {
    const int mesh = static_cast<int>(e.key >> 32);
    const int texture = static_cast<int>(static_cast<std::uint32_t>(e.key));
    if (batches_.empty() || batches_.back().mesh != mesh || batches_.back().texture != texture ||
        batches_.back().blended != e.blended) {
      batches_.push_back({mesh, texture, static_cast<int>(instances_.size()), 0, e.blended});
    }
    ++batches_.back().count;
    instances_.push_back(added_[e.index]);
  }
}

}  // namespace od
