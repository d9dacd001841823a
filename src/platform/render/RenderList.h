#pragma once
#include <cstdint>
#include <vector>

namespace od {

class AmbientVolume;
class Camera;
class Light;
class ParticleSystem;
class Renderer;
class Sky;

// What a back end draws: the running renderers, cameras, lights, skies, ambient volumes and
// particle systems of every
// scene, kept up to date by their own onEnable and onDisable, so drawing a frame never searches
// a scene's components. Filter by scene where it matters (a scene being loaded runs beside the
// active one). Main thread only, like the component callbacks that fill it.
class RenderList {
 public:
  // A renderer keeps its slot while it runs, so a back end can hold data of its own per renderer
  // in a table indexed by slot. A freed slot handed to another renderer gets a new generation:
  // data kept for the old one is recognised as stale.
  struct Slot {
    Renderer* renderer = nullptr;  // null: free
    std::uint64_t generation = 0;  // unique to this renderer's stay in the slot
  };

  static RenderList& instance();

  const std::vector<Slot>& slots() const { return slots_; }
  // Changes whenever a renderer starts or stops running.
  std::uint64_t version() const { return version_; }
  // In the order the components were created.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<Sky*>& skies() const { return skies_; }
  const std::vector<AmbientVolume*>& ambientVolumes() const { return volumes_; }

  // A fresh number per call: the creation order the lists above keep.
  static std::uint64_t nextOrder();

 private:
  friend class Renderer;
  friend class Camera;
  friend class Light;
  friend class ParticleSystem;
  friend class Sky;
  friend class AmbientVolume;

  // Kept in creation order: a component created earlier comes first, as in its scene's list.
  template <class T>
  static void insertOrdered(std::vector<T*>& list, T& item);
  template <class T>
  static void erase(std::vector<T*>& list, T& item);

  void add(Renderer& r);
  void remove(Renderer& r);
  void add(Camera& c);
  void remove(Camera& c);
  void add(Light& l);
  void remove(Light& l);
  void add(ParticleSystem& p);
  void remove(ParticleSystem& p);
  void add(Sky& s);
  void remove(Sky& s);
  void add(AmbientVolume& v);
  void remove(AmbientVolume& v);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t used_ = 0;
  std::uint64_t generations_ = 0;
  std::uint64_t version_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Sky*> skies_;
  std::vector<AmbientVolume*> volumes_;
};

}  // namespace od
