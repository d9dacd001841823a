/*
 * Gives a path status its printable name and measures a path by summing the straight distances
 * between neighbouring corners; with fewer than two corners the length is 0.
 */
#include "platform/nav/NavPath.h"

namespace od {

const char* navPathStatusName(NavPathStatus status) {
  switch (status) {
    case NavPathStatus::Complete:
      return "Complete";
    case NavPathStatus::Partial:
      return "Partial";
    case NavPathStatus::Invalid:
      return "Invalid";
    case NavPathStatus::None:
      break;
  }
  return "None";
}

float NavPath::length() const {
  float total = 0.f;
  for (std::size_t i = 1; i < corners.size(); ++i)
    total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

}  // namespace od
