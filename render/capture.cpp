#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>

#include "render/renderer.hpp"

namespace render {

std::vector<std::uint8_t> ReadFrameRgb(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const std::size_t row = static_cast<std::size_t>(width) * 3;  // bytes: tightly packed RGB
  std::vector<std::uint8_t> bottomUp(row * height), topDown(row * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (epoxy_is_desktop_gl()) {
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  } else {
    // GLES only promises RGBA reads: read those and drop the alpha bytes.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i)
      std::memcpy(bottomUp.data() + i * 3, rgba.data() + i * 4, 3);
  }
  // GL's rows start at the bottom; images start at the top.
  for (int y = 0; y < height; ++y)
    std::memcpy(topDown.data() + row * y, bottomUp.data() + row * (height - 1 - y), row);
  return topDown;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * height * 3) return false;
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace render
