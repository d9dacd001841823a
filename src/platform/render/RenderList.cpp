/*
 * Keeps the process-wide tables that a drawing back end walks. Renderers take numbered slots that
 * are reused once freed, so an index stays fixed while its renderer runs; the other kinds go into
 * pointer lists sorted by creation number. Adding something twice or removing something not listed
 * does nothing, which lets destructors call remove whether or not onDisable ran before.
 */
#include "platform/render/RenderList.h"

#include <algorithm>

#include "platform/render/AmbientVolume.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sky.h"

namespace od {

template <class T>
void RenderList::insertOrdered(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) != list.end()) return;
  // Finds the first entry with a larger number: with 2, 5 and 9 listed, an item numbered 7 goes in
  // before 9.
  auto at = std::upper_bound(list.begin(), list.end(), item.listOrder_,
                             [](std::uint64_t order, const T* t) { return order < t->listOrder_; });
  list.insert(at, &item);
}

template <class T>
void RenderList::erase(std::vector<T*>& list, T& item) {
  auto it = std::find(list.begin(), list.end(), &item);
  if (it != list.end()) list.erase(it);
}

RenderList& RenderList::instance() {
  static RenderList list;
  return list;
}

std::uint64_t RenderList::nextOrder() {
  static std::uint64_t next = 0;
  return ++next;
}

void RenderList::add(Renderer& r) {
  if (r.renderSlot_ >= 0) return;
  std::uint32_t slot = 0;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // The generation count carries on when the table is cleared in remove, so slot 0 handed out
  // again still differs from its earlier stays.
  slots_[slot] = {&r, ++generations_};
  r.renderSlot_ = static_cast<int>(slot);
  ++used_;
  ++version_;
}

void RenderList::remove(Renderer& r) {
  if (r.renderSlot_ < 0) return;
  const auto slot = static_cast<std::uint32_t>(r.renderSlot_);
  slots_[slot].renderer = nullptr;
  free_.push_back(slot);
  r.renderSlot_ = -1;
  ++version_;
  // Once a scene is gone, the next one starts from a short table again.
  if (--used_ == 0) {
    // Both go together: an index left in free_ would point past the emptied table.
    slots_.clear();
    free_.clear();
  }
}

void RenderList::add(Camera& c) {
  insertOrdered(cameras_, c);
}
void RenderList::remove(Camera& c) {
  erase(cameras_, c);
}
void RenderList::add(Light& l) {
  insertOrdered(lights_, l);
}
void RenderList::remove(Light& l) {
  erase(lights_, l);
}
void RenderList::add(ParticleSystem& p) {
  insertOrdered(particles_, p);
}
void RenderList::remove(ParticleSystem& p) {
  erase(particles_, p);
}
void RenderList::add(Sky& s) {
  insertOrdered(skies_, s);
}
void RenderList::remove(Sky& s) {
  erase(skies_, s);
}
void RenderList::add(AmbientVolume& v) {
  insertOrdered(volumes_, v);
}
void RenderList::remove(AmbientVolume& v) {
  erase(volumes_, v);
}

}  // namespace od
