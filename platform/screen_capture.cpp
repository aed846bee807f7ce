#include "platform/screen_capture.hpp"

#include <algorithm>
#include <array>

namespace rt {

namespace {
// PNG's chunk checksum (CRC-32, polynomial 0xEDB88320).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift & 0xFF));
}

void Chunk(std::string& out, const char type[4], const std::string& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type, 4);
  body += data;
  out += body;
  PutU32(out, Crc32(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
}
}  // namespace

// A plain, uncompressed PNG: rows with filter 0 in stored deflate blocks. Captures are
// written rarely and read back by any viewer; size is not a concern here.
std::string EncodePng(const CapturedImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() < static_cast<std::size_t>(image.width) * image.height * 3)
    return {};
  const std::size_t row = static_cast<std::size_t>(image.width) * 3;
  std::string raw;
  raw.reserve((row + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back('\0');  // filter: none
    raw.append(reinterpret_cast<const char*>(image.rgb.data()) + row * y, row);
  }
  std::string z = "\x78\x01";  // zlib header: deflate, 32 KiB window, no dictionary
  std::uint32_t a = 1, b = 0;  // Adler-32 of the raw bytes
  for (unsigned char c : raw) {
    a = (a + c) % 65521u;
    b = (b + a) % 65521u;
  }
  // Stored blocks of at most 65535 bytes (raw is never empty: at least one row).
  for (std::size_t at = 0; at < raw.size(); at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    z.push_back(at + n >= raw.size() ? 1 : 0);  // the last block says so
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw, at, n);
  }
  PutU32(z, (b << 16) | a);

  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(image.width));
  PutU32(header, static_cast<std::uint32_t>(image.height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filter 0, no interlace
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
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
