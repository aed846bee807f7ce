#pragma once
// Linked GL programs kept on disk (glGetProgramBinary / glProgramBinary), so a later start
// skips compiling and linking the shaders' GLSL. One file a program, named by its key: a hash
// of the GL renderer string, the GL version string and both shader sources, so another
// driver, another GPU or changed shaders never load a stale binary. A file that is damaged,
// cut short, from another key, or refused by the driver is ignored (the program is compiled
// as before and the file replaced). Files are written whole under a temporary name, then
// renamed over the old one, so a reader never sees half a file.
#include <epoxy/gl.h>

#include <string>

namespace render {

// The game's cache folder: $XDG_CACHE_HOME/lunamere, else ~/.cache/lunamere; empty when
// neither variable is set (then nothing is cached).
std::string CacheDir();

class ProgramCache {
 public:
  // Caches in `dir` (made when first written); an empty dir caches nothing. Needs the GL
  // context current: it asks the driver whether it can hand out program binaries at all.
  explicit ProgramCache(std::string dir);

  bool enabled() const { return enabled_; }
  // The key of a program from these sources on the current context (16 hex digits).
  std::string Key(const std::string& vertexSource, const std::string& fragmentSource) const;
  // The linked program stored under `key`, or 0 when there is none that this driver takes.
  GLuint Load(const std::string& key) const;
  // Stores a linked program (built with GL_PROGRAM_BINARY_RETRIEVABLE_HINT). False when it
  // could not be written; the game carries on without it.
  bool Store(const std::string& key, GLuint program) const;
  // The file a key is stored in.
  std::string PathOf(const std::string& key) const;

 private:
  std::string dir_;
  std::string driver_;  // renderer and version strings, part of every key
  bool enabled_ = false;
};

}  // namespace render
