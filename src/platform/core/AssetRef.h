#pragma once
#include <string>

namespace od {

// A reference to an asset file by its path under assets/ ("sounds/click.wav"); empty for none.
// Scene files give the path; the loader refuses a path that names no file.
struct AssetRef {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const AssetRef&) const = default;
};

// The kinds the game names; all are paths, the service that uses one decodes it.
using Sprite = AssetRef;
using Texture = AssetRef;
using AudioClip = AssetRef;
using MaterialAsset = AssetRef;

}  // namespace od
