/*
 * Turns shader text into linked GL programs and pixel arrays into textures. A program build asks
 * the disk cache first, and on a miss compiles both stages, links them and stores the result for
 * the next start. Both paths need the GL context current and return a GL name that the caller
 * owns.
 */
#include "render/gl_util.hpp"

#include <stdexcept>

#include "render/program_cache.hpp"
#include <vector>

namespace render {

namespace {
GLuint Compile(GLenum kind, const std::string& source) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
    // The extra zeroed char keeps the text terminated: with an empty log n is 0 and the message
    // ends after "shader: ".
    std::vector<char> log(static_cast<std::size_t>(n) + 1);
    glGetShaderInfoLog(s, n, nullptr, log.data());
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader: ") + log.data());
  }
  return s;
}
}  // namespace

GLuint BuildProgram(const std::string& header, const char* vertexBody, const char* fragmentBody) {
  const std::string vertexSource = header + vertexBody, fragmentSource = header + fragmentBody;
  // A program linked at an earlier start skips the GLSL compiler and linker.
  const ProgramCache cache(CacheDir());
  // The header is already part of both sources, so desktop and ES variants get different keys.
  const std::string key = cache.enabled() ? cache.Key(vertexSource, fragmentSource) : std::string();
  if (cache.enabled())
    if (const GLuint cached = cache.Load(key)) return cached;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // The hint takes effect at the next link, so it has to precede glLinkProgram for Store to read
  // the binary back.
  if (cache.enabled()) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(p);
  // Attached shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &n);
    std::vector<char> log(static_cast<std::size_t>(n) + 1);
    glGetProgramInfoLog(p, n, nullptr, log.data());
    glDeleteProgram(p);
    throw std::runtime_error(std::string("program: ") + log.data());
  }
  if (cache.enabled()) cache.Store(key, p);
  return p;
}

GLuint MakeTexture(int width, int height, const void* rgba) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The default minifying filter expects mipmaps; with level 0 alone the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace render
