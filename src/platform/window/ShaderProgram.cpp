/*
 * Compiles a vertex and a fragment shader, links them and keeps a table of the program's active
 * uniforms. The table is filled and sorted once per successful build, so looking up a location is
 * a binary search without a call to GL. The setters write to whichever program is current, so
 * use() has to come before them.
 */
#include "platform/window/ShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace od {

namespace {
// Returns a shader the caller must delete, or 0 with the driver's log in `error` and nothing left
// to free.
GLuint compile(GLenum kind, const char* header, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  // GL reads the two strings as one source, header first, which is where a #version line has to
  // stand.
  const char* parts[2] = {header, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so an empty log still reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(shader, len, nullptr, log.data());
    error =
        std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const char* header, const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, header, vertexSource, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, header, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked here; GL frees them once the program lets go of them.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return false;
  }
  // The former program is replaced only after a successful link, so a failed build leaves it and
  // its uniforms usable.
  if (program_) glDeleteProgram(program_);
  program_ = p;
  uniforms_.clear();
  GLint count = 0, longest = 0;
  glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
  glGetProgramiv(p, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
  std::vector<char> buffer(static_cast<std::size_t>(std::max(longest, 1)));
  for (GLint i = 0; i < count; ++i) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()), &length,
                       &size, &type, buffer.data());
    std::string name(buffer.data(), static_cast<std::size_t>(length));
    // An array is reported as "name[0]"; the program is asked for it by its plain name.
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0)
      name.resize(name.size() - 3);
    // A uniform inside a block has no location, so -1 is stored for it.
    uniforms_.push_back({name, glGetUniformLocation(p, name.c_str())});
  }
  // location() relies on this order for its binary search.
  std::sort(uniforms_.begin(), uniforms_.end(),
            [](const Uniform& a, const Uniform& b) { return a.name < b.name; });
  return true;
}

void ShaderProgram::use() const {
  glUseProgram(program_);
}

// Gives -1 for an unknown name; GL silently ignores a glUniform call at -1, so setting a uniform
// the linker dropped does no harm.
int ShaderProgram::location(std::string_view name) const {
  auto it = std::lower_bound(uniforms_.begin(), uniforms_.end(), name,
                             [](const Uniform& u, std::string_view n) { return u.name < n; });
  return it != uniforms_.end() && it->name == name ? it->location : -1;
}

void ShaderProgram::set(int location, int v) const {
  glUniform1i(location, v);
}
void ShaderProgram::set(int location, float v) const {
  glUniform1f(location, v);
}
void ShaderProgram::set(int location, const glm::vec2& v) const {
  glUniform2fv(location, 1, glm::value_ptr(v));
}
void ShaderProgram::set(int location, const glm::vec3& v) const {
  glUniform3fv(location, 1, glm::value_ptr(v));
}
void ShaderProgram::set(int location, const glm::vec4& v) const {
  glUniform4fv(location, 1, glm::value_ptr(v));
}
void ShaderProgram::set(int location, const glm::mat3& m) const {
  // GL_FALSE because glm already stores matrices by column, as GL expects.
  glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(int location, const glm::mat4& m) const {
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace od
