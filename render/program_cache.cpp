#include "render/program_cache.hpp"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace render {

namespace {

// A file: the magic line, the key (16 hex digits), the binary's format, its length in bytes,
// a hash of its bytes, then the bytes. Numbers are 32 or 64 bits, little-endian as written.
constexpr char kMagic[8] = {'L', 'M', 'P', 'R', 'O', 'G', '1', '\n'};
constexpr std::size_t kKeyLength = 16;
constexpr std::size_t kHeader = sizeof kMagic + kKeyLength + 4 + 4 + 8;
constexpr std::uint32_t kMaxBinary = 64u << 20;  // a larger length is damage

// FNV-1a, 64 bits: enough to tell sources and files apart, not a defence against forgery
// (the cache is the player's own folder).
std::uint64_t Hash(const void* data, std::size_t n, std::uint64_t h = 0xcbf29ce484222325ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ull;
  }
  return h;
}

std::uint64_t HashField(const std::string& s, std::uint64_t h) {
  // Each field's length goes in too, so moving text between fields changes the key.
  const std::uint64_t n = s.size();
  return Hash(s.data(), s.size(), Hash(&n, sizeof n, h));
}

std::string GlString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

template <typename T>
void Put(std::vector<char>& out, T v) {
  const char* p = reinterpret_cast<const char*>(&v);
  out.insert(out.end(), p, p + sizeof v);
}
template <typename T>
T Take(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

std::string CacheDir() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/lunamere";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/lunamere";
  return {};
}

ProgramCache::ProgramCache(std::string dir) : dir_(std::move(dir)) {
  if (dir_.empty()) return;
  // Core in GL 4.1 and GLES 3.0; on a 3.3 context it takes GL_ARB_get_program_binary. A
  // driver may still offer no binary format at all.
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    enabled_ = formats > 0;
  }
  driver_ = GlString(GL_RENDERER) + "\n" + GlString(GL_VERSION);
}

std::string ProgramCache::Key(const std::string& vertexSource, const std::string& fragmentSource) const {
  std::uint64_t h = HashField(driver_, 0xcbf29ce484222325ull);
  h = HashField(vertexSource, h);
  h = HashField(fragmentSource, h);
  char hex[kKeyLength + 1];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

std::string ProgramCache::PathOf(const std::string& key) const { return dir_ + "/program-" + key + ".bin"; }

GLuint ProgramCache::Load(const std::string& key) const {
  if (!enabled_ || key.size() != kKeyLength) return 0;
  std::ifstream in(PathOf(key), std::ios::binary);
  if (!in) return 0;
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < kHeader || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0 ||
      std::memcmp(file.data() + sizeof kMagic, key.data(), kKeyLength) != 0)
    return 0;
  const char* p = file.data() + sizeof kMagic + kKeyLength;
  const auto format = Take<std::uint32_t>(p);
  const auto length = Take<std::uint32_t>(p + 4);
  const auto hash = Take<std::uint64_t>(p + 8);
  if (length == 0 || length > kMaxBinary || file.size() != kHeader + length) return 0;
  const char* binary = file.data() + kHeader;
  if (Hash(binary, length) != hash) return 0;
  const GLuint program = glCreateProgram();
  glProgramBinary(program, format, binary, static_cast<GLsizei>(length));
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The driver no longer takes it (updated, or the binary is not its own): compile instead.
    glDeleteProgram(program);
    while (glGetError() != GL_NO_ERROR) {
    }
    return 0;
  }
  return program;
}

bool ProgramCache::Store(const std::string& key, GLuint program) const {
  if (!enabled_ || key.size() != kKeyLength) return false;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0 || static_cast<std::uint32_t>(length) > kMaxBinary) return false;
  std::vector<char> binary(static_cast<std::size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, binary.data());
  if (written <= 0) return false;
  binary.resize(static_cast<std::size_t>(written));

  std::vector<char> file(kMagic, kMagic + sizeof kMagic);
  file.insert(file.end(), key.begin(), key.end());
  Put<std::uint32_t>(file, format);
  Put<std::uint32_t>(file, static_cast<std::uint32_t>(binary.size()));
  Put<std::uint64_t>(file, Hash(binary.data(), binary.size()));
  file.insert(file.end(), binary.begin(), binary.end());

  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  // Another game starting at the same moment writes its own temporary file; the last rename
  // wins, and both hold the same program.
  const std::string path = PathOf(key);
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (!ec) return true;
  std::filesystem::remove(temp, ec);
  return false;
}

}  // namespace render
