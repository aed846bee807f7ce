#include "platform/screen_capture.hpp"

#include <stb_image_write.h>

#include <algorithm>

namespace rt {

// The PNG of a capture, compressed by stb_image_write (the encoder the renderer's screenshots
// use too), in memory: the share and save paths write these bytes where they need them.
std::string EncodePng(const CapturedImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() < static_cast<std::size_t>(image.width) * image.height * 3)
    return {};
  std::string out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &out, image.width, image.height, 3, image.rgb.data(), image.width * 3)) return {};
  return out;
}

void ScreenCapture::FrameDrawn(const Reader& read) {
  if (pending_.empty()) return;
  auto image = std::make_shared<CapturedImage>(read());
  image->serial = ++serial_;
  std::vector<Done> waiting;
  waiting.swap(pending_);  // a request made by an answer waits for the next frame
  std::shared_ptr<const CapturedImage> shared = image;
  for (Done& done : waiting) done(shared);
}

void TestImageCapture::EndOfFrame() {
  if (!pending()) return;
  const int w = width_, h = height_;
  const std::uint64_t next = captures() + 1;
  FrameDrawn([w, h, next] {
    CapturedImage image;
    image.width = w;
    image.height = h;
    image.rgb.resize(static_cast<std::size_t>(w) * h * 3);
    // Red across, green down, blue from the capture's number: each capture differs.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = image.rgb.data() + (static_cast<std::size_t>(y) * w + x) * 3;
        p[0] = static_cast<std::uint8_t>(x * 255 / (w > 1 ? w - 1 : 1));
        p[1] = static_cast<std::uint8_t>(y * 255 / (h > 1 ? h - 1 : 1));
        p[2] = static_cast<std::uint8_t>(next * 40 % 256);
      }
    return image;
  });
}

int WindowCapture::screenWidth() const {
  int w = 0, h = 0;
  size_(w, h);
  return w;
}

int WindowCapture::screenHeight() const {
  int w = 0, h = 0;
  size_(w, h);
  return h;
}

}  // namespace rt
