#pragma once
// Reading the drawn screen: a request made during a frame is answered once that frame has
// been drawn, with its pixels. The window reads its framebuffer after the draw; a back end
// that draws nothing (headless, tests) answers at the end of the scene's frame with a plain
// test image of its screen size.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// A captured screen: RGB, 8 bits a channel, rows top first.
struct CapturedImage {
  int width = 0, height = 0;  // pixels
  std::vector<std::uint8_t> rgb;
  std::uint64_t serial = 0;  // 1 for the first capture of the process's capture service, then 2, 3 …
};

// The image as PNG file bytes; empty for an empty image.
std::string EncodePng(const CapturedImage& image);

class ScreenCapture {
 public:
  using Done = std::function<void(std::shared_ptr<const CapturedImage>)>;
  using Reader = std::function<CapturedImage()>;
  virtual ~ScreenCapture() = default;

  // The screen in pixels.
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  // Asks for the frame now being made; `done` gets it once it is drawn.
  void RequestAfterDraw(Done done) { pending_.push_back(std::move(done)); }
  bool pending() const { return !pending_.empty(); }
  // The frame is drawn: reads it once through `read` and hands it to every request.
  void FrameDrawn(const Reader& read);
  // The scene's frame has ended (its work done, nothing drawn yet).
  virtual void EndOfFrame() {}
  std::uint64_t captures() const { return serial_; }

 private:
  std::vector<Done> pending_;
  std::uint64_t serial_ = 0;
};

// Draws nothing: answers at the end of the scene's frame with a test image of a fixed size,
// a gradient that changes with each capture.
class TestImageCapture : public ScreenCapture {
 public:
  explicit TestImageCapture(int width = 720, int height = 1280) : width_(width), height_(height) {}
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  void SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void EndOfFrame() override;

 private:
  int width_, height_;
};

// The window's: its size from the window; the window calls FrameDrawn after each draw.
class WindowCapture : public ScreenCapture {
 public:
  using Size = std::function<void(int& width, int& height)>;
  explicit WindowCapture(Size size) : size_(std::move(size)) {}
  int screenWidth() const override;
  int screenHeight() const override;

 private:
  Size size_;
};

}  // namespace rt
