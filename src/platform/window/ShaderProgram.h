#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>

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

  // Uniforms by name; names the program does not use are ignored.
  int location(const char* name);
  void set(const char* name, int v);
  void set(const char* name, float v);
  void set(const char* name, const glm::vec2& v);
  void set(const char* name, const glm::vec3& v);
  void set(const char* name, const glm::vec4& v);
  void set(const char* name, const glm::mat4& m);

 private:
  unsigned program_ = 0;
  std::map<std::string, int, std::less<>> locations_;
};

}  // namespace od
