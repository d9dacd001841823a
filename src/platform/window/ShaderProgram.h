#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace od {

// A linked vertex + fragment program. Sources are written without a #version line: the
// window's header (desktop GL 3.3 core or GL ES 3.0) goes first, so one text serves both.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False with `error` holding the compiler's or linker's log.
  bool build(const char* header, const char* vertexSource, const char* fragmentSource,
             std::string& error);
  void use() const;
  unsigned id() const { return program_; }

  // Uniform locations, read from the linked program once: -1 for a name it does not use, which
  // the setters ignore. Code that draws often keeps the locations it needs and sets by location.
  int location(std::string_view name) const;
  void set(int location, int v) const;
  void set(int location, float v) const;
  void set(int location, const glm::vec2& v) const;
  void set(int location, const glm::vec3& v) const;
  void set(int location, const glm::vec4& v) const;
  void set(int location, const glm::mat3& m) const;
  void set(int location, const glm::mat4& m) const;
  template <class T>
  void set(std::string_view name, const T& v) const {
    set(location(name), v);
  }
  template <class T>
  void set(const char* name, const T& v) const {
    set(location(name), v);
  }

 private:
  struct Uniform {
    std::string name;
    int location;
  };
  unsigned program_ = 0;
  std::vector<Uniform> uniforms_;  // sorted by name
};

}  // namespace od
