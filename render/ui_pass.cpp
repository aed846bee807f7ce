#include "render/ui_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/text_field.hpp"
#include "platform/widgets.hpp"
#include "render/gl_util.hpp"
#include "render/sprites.hpp"
#include "render/text_engine.hpp"

namespace render {

namespace {

// Positions arrive in drawable pixels (origin bottom left); the texture's first row is the
// picture's top. Fill kind 2 is the radial pie: clockwise from the top, `fill.y` of a turn.
// A rounded picture carries its rectangle's half size and corner radius (`box`, pixels) and
// each corner's place from the rectangle's centre (`local`, pixels); radius 0 is square.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aFill;
layout(location = 4) in vec2 aLocal;
layout(location = 5) in vec3 aBox;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec2 vFill;
out vec2 vLocal;
out vec3 vBox;
void main() {
  vUv = aUv;
  vColor = aColor;
  vFill = aFill;
  vLocal = aLocal;
  vBox = aBox;
  gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The rounded box is a signed distance (pixels, negative inside) with one pixel of
// anti-aliasing at its edge.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vFill;
in vec2 vLocal;
in vec3 vBox;
uniform sampler2D uTexture;
out vec4 outColor;
const float kTurn = 6.28318530718;
void main() {
  if (vFill.x > 1.5) {
    vec2 d = vec2(vUv.x - 0.5, 0.5 - vUv.y);  // from the picture's centre, y up
    float a = atan(d.x, d.y);                  // 0 at the top, growing clockwise
    if (a < 0.0) a += kTurn;
    if (a >= vFill.y * kTurn) discard;
  }
  vec4 c = texture(uTexture, vUv) * vColor;
  if (vBox.z > 0.0) {
    vec2 q = abs(vLocal) - vBox.xy + vBox.z;
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vBox.z;
    c.a *= clamp(0.5 - dist, 0.0, 1.0);
  }
  outColor = c;
}
)";

// Quads of one flat colour (no picture, rounding or pie): the panels, backdrops and bars.
// On a software rasteriser the texture fetch and the distance maths are most of a pixel's
// cost, so these go through a program that only passes the colour on.
constexpr const char* kSolidVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kSolidFragment = R"(
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

// Pictures and texts without rounding or pie: the picture times the tint and nothing more
// (no per-pixel branches on varyings for a software rasteriser to mask its way through).
constexpr const char* kPlainVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

struct Vertex {
  float x, y;  // drawable pixels
  float u, v;
  std::uint8_t r, g, b, a;
  float fillKind, fillAmount;
  float localX, localY;            // pixels from the rounded rectangle's centre
  float halfW, halfH, radius;      // the rounded rectangle, pixels; radius 0 for square corners
};

// The rounded rectangle a quad is cut to: its half size and corner radius, and where the
// quad's left and right edges lie from its centre (a horizontal fill ends short of the right
// edge), and its bottom and top edges (a piece of a split box). All drawable pixels; radius
// 0 cuts nothing.
struct Rounding {
  float halfW = 0.0f, halfH = 0.0f, radius = 0.0f;
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
};

// A scissor rectangle in drawable pixels; `on` false draws everywhere.
struct Clip {
  bool on = false;
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Clip&) const = default;
};

// How a run of quads is drawn: the program (the full one, the plain picture, or the flat
// colour), the texture, the scissor, and whether blending is on (an opaque flat quad needs
// none: with alpha 1 the blend gives the quad's own colour and alpha 1 anyway).
struct DrawKey {
  enum class Program { Full, Plain, Solid };
  Program program = Program::Full;
  bool opaque = false;
  GLuint texture = 0;
  Clip clip;
  bool operator==(const DrawKey&) const = default;
};

// One queued quad: how it is drawn and what it can touch (drawable pixels, its rectangle cut
// by its clip). A quad found under a later opaque one is marked hidden and never drawn.
struct QueuedQuad {
  DrawKey key;
  float x0, y0, x1, y1;
  bool hidden = false;
};

struct Batch {
  DrawKey key;
  int firstQuad, quads;
};

// What a subtree inherits: the pops of its ancestors as one map p → scale·p + offset
// (canvas units), their fades, and the clip of an enclosing scroll view.
struct Inherited {
  float scale = 1.0f;
  rt::Vec2 offset{0.0f};
  float alpha = 1.0f;
  Clip clip;
  rt::Vec2 Map(rt::Vec2 p) const { return p * scale + offset; }
};

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A Button that cannot be pressed greys its picture, as a disabled button does.
const rt::Vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

// The pop an Animation plays: up to a quarter larger half-way, fading in from 40 %.
// Texts this large (canvas units) or larger are outlined with one centred copy, not four.
constexpr int kBigText = 64;

float PopScale(float progress) { return 1.0f + 0.25f * std::sin(3.14159265f * progress); }
float PopAlpha(float progress) { return std::min(1.0f, 0.4f + 1.2f * progress); }

}  // namespace

struct UiPass::Impl {
  Impl(const std::string& header, TextEngine& t, Sprites& s) : text(t), sprites(s) {
    program = BuildProgram(header, kVertex, kFragment);
    viewportLoc = glGetUniformLocation(program, "uViewport");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    solidProgram = BuildProgram(header, kSolidVertex, kSolidFragment);
    solidViewportLoc = glGetUniformLocation(solidProgram, "uViewport");
    plainProgram = BuildProgram(header, kPlainVertex, kPlainFragment);
    plainViewportLoc = glGetUniformLocation(plainProgram, "uViewport");
    glUseProgram(plainProgram);
    glUniform1i(glGetUniformLocation(plainProgram, "uTexture"), 0);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, fillKind)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, localX)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, halfW)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);  // recorded in the vertex array
    glBindVertexArray(0);
    vertices.reserve(4 * 256);
    batches.reserve(64);
    quads.reserve(256);
    GrowIndices(256);
    white = &sprites.Get(content::Picture::White);
  }
  ~Impl() {
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    glDeleteProgram(solidProgram);
    glDeleteProgram(plainProgram);
  }

  // Two triangles a quad; the index list only ever grows, so steady frames upload none.
  void GrowIndices(int quads) {
    if (quads <= indexQuads) return;
    indexQuads = std::max(quads, indexQuads * 2);
    std::vector<GLuint> idx(static_cast<std::size_t>(indexQuads) * 6);
    for (int q = 0; q < indexQuads; ++q) {
      const GLuint b = static_cast<GLuint>(q) * 4;
      const GLuint quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(quad, quad + 6, idx.begin() + q * 6);
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
  }

  // A quad from drawable-pixel corners (bottom-left lo, top-right hi) with texture
  // coordinates u0..u1 left to right (v runs 0 at the top to 1 at the bottom).
  // `round` cuts it to a rounded rectangle.
  void Quad(GLuint texture, const Clip& clip, rt::Vec2 lo, rt::Vec2 hi, float u0, float u1, rt::Vec4 tint,
            float fillKind, float fillAmount, const Rounding& round = {}) {
    if (!texture || tint.a <= 0.0f) return;
    // What the quad can touch: its rectangle within its clip and the window. Nothing there
    // (off the window, or clipped away), nothing to draw.
    float x0 = std::max(lo.x, 0.0f), y0 = std::max(lo.y, 0.0f);
    float x1 = std::min(hi.x, static_cast<float>(fit.width)), y1 = std::min(hi.y, static_cast<float>(fit.height));
    if (clip.on) {
      x0 = std::max(x0, static_cast<float>(clip.x));
      y0 = std::max(y0, static_cast<float>(clip.y));
      x1 = std::min(x1, static_cast<float>(clip.x + clip.w));
      y1 = std::min(y1, static_cast<float>(clip.y + clip.h));
    }
    if (x1 <= x0 || y1 <= y0) return;
    const std::uint8_t r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
    DrawKey key;
    // The white picture samples to exactly 1, so without rounding or pie the textured
    // program's colour is the tint's own.
    const bool solid = texture == white->texture && fillKind < 1.5f && round.radius <= 0.0f;
    key.opaque = solid && a == 255;
    key.program = solid ? DrawKey::Program::Solid
                  : fillKind < 1.5f && round.radius <= 0.0f ? DrawKey::Program::Plain
                                                             : DrawKey::Program::Full;
    key.texture = solid ? 0 : texture;
    key.clip = clip;
    if (key.opaque) Cover(x0, y0, x1, y1);
    const float w = round.halfW, h = round.halfH, rad = round.radius, l = round.left, rr = round.right;
    const float bo = round.bottom, to = round.top;
    vertices.push_back({lo.x, lo.y, u0, 1.0f, r, g, b, a, fillKind, fillAmount, l, bo, w, h, rad});
    vertices.push_back({hi.x, lo.y, u1, 1.0f, r, g, b, a, fillKind, fillAmount, rr, bo, w, h, rad});
    vertices.push_back({hi.x, hi.y, u1, 0.0f, r, g, b, a, fillKind, fillAmount, rr, to, w, h, rad});
    vertices.push_back({lo.x, hi.y, u0, 0.0f, r, g, b, a, fillKind, fillAmount, l, to, w, h, rad});
    quads.push_back({key, x0, y0, x1, y1});
  }

  // An opaque flat quad over (x0, y0)–(x1, y1) hides every quad queued before it that lies
  // wholly inside: those pixels end up the opaque quad's colour whatever was under it.
  void Cover(float x0, float y0, float x1, float y1) {
    for (QueuedQuad& q : quads)
      if (!q.hidden && q.x0 >= x0 && q.y0 >= y0 && q.x1 <= x1 && q.y1 <= y1) q.hidden = true;
  }

  // A flat rounded panel in pieces: its corners and a one-pixel rim along its straight
  // edges keep the rounded program's edge, and its inside, a pixel or more from any edge
  // (where the edge's coverage is exactly 1), goes through the flat program. On a big panel
  // that is most of its pixels.
  void RoundedPanel(const Clip& clip, rt::Vec2 lo, rt::Vec2 hi, rt::Vec4 tint, const Rounding& round) {
    const float c = std::max(round.radius, 1.0f);  // corner square's side, pixels
    const rt::Vec2 centre = (lo + hi) * 0.5f;
    // The pieces' edges, left to right and bottom to top: each shared edge is one value, so
    // neighbouring pieces meet without a gap or an overlap.
    const float xs[4] = {lo.x, std::min(lo.x + c, centre.x), std::max(hi.x - c, centre.x), hi.x};
    const float ys[4] = {lo.y, std::min(lo.y + c, centre.y), std::max(hi.y - c, centre.y), hi.y};
    const float xr[4] = {lo.x, std::min(lo.x + 1.0f, xs[1]), std::max(hi.x - 1.0f, xs[2]), hi.x};
    const float yr[4] = {lo.y, std::min(lo.y + 1.0f, ys[1]), std::max(hi.y - 1.0f, ys[2]), hi.y};
    // The pieces do not overlap, so the rounded ones go first and the flat ones after them:
    // two draw calls a panel rather than one per change of program.
    struct Piece {
      float x0, y0, x1, y1;
      bool edge;
    };
    Piece pieces[19];
    int count = 0;
    auto piece = [&](float x0, float y0, float x1, float y1, bool edge) { pieces[count++] = {x0, y0, x1, y1, edge}; };
    auto emit = [&](float x0, float y0, float x1, float y1, bool edge) {
      if (x1 <= x0 || y1 <= y0) return;
      Rounding part;
      if (edge) {
        part = round;
        part.left = x0 - centre.x;
        part.right = x1 - centre.x;
        part.bottom = y0 - centre.y;
        part.top = y1 - centre.y;
      }
      Quad(white->texture, clip, {x0, y0}, {x1, y1}, 0.0f, 1.0f, tint, 0.0f, 1.0f, part);
    };
    // Corners. A big corner's square also holds a square of the quarter disc's inside, a
    // pixel and a half or more from its arc (side (r − 1.5)·√½ at the arc's centre): flat too.
    const float inner = (round.radius - 1.5f) * 0.70710678f;  // pixels
    if (inner < 4.0f) {
      piece(xs[0], ys[0], xs[1], ys[1], true);
      piece(xs[2], ys[0], xs[3], ys[1], true);
      piece(xs[0], ys[2], xs[1], ys[3], true);
      piece(xs[2], ys[2], xs[3], ys[3], true);
    } else {
      const float xi[2] = {xs[1] - inner, xs[2] + inner}, yi[2] = {ys[1] - inner, ys[2] + inner};
      piece(xs[0], ys[0], xi[0], ys[1], true);  // bottom left
      piece(xi[0], ys[0], xs[1], yi[0], true);
      piece(xi[0], yi[0], xs[1], ys[1], false);
      piece(xi[1], ys[0], xs[3], ys[1], true);  // bottom right
      piece(xs[2], ys[0], xi[1], yi[0], true);
      piece(xs[2], yi[0], xi[1], ys[1], false);
      piece(xs[0], ys[2], xi[0], ys[3], true);  // top left
      piece(xi[0], yi[1], xs[1], ys[3], true);
      piece(xi[0], ys[2], xs[1], yi[1], false);
      piece(xi[1], ys[2], xs[3], ys[3], true);  // top right
      piece(xs[2], yi[1], xi[1], ys[3], true);
      piece(xs[2], ys[2], xi[1], yi[1], false);
    }
    // The rim along the straight edges.
    piece(xs[1], ys[0], xs[2], yr[1], true);
    piece(xs[1], yr[2], xs[2], ys[3], true);
    piece(xs[0], ys[1], xr[1], ys[2], true);
    piece(xr[2], ys[1], xs[3], ys[2], true);
    // The inside: the middle column, then the two sides between the corners.
    piece(xs[1], yr[1], xs[2], yr[2], false);
    piece(xr[1], ys[1], xs[1], ys[2], false);
    piece(xs[2], ys[1], xr[2], ys[2], false);
    for (const bool edge : {true, false})
      for (int i = 0; i < count; ++i)
        if (pieces[i].edge == edge) emit(pieces[i].x0, pieces[i].y0, pieces[i].x1, pieces[i].y1, edge);
  }

  void DrawImage(const rt::Image& img, const rt::CanvasRect& rect, const Inherited& in, const rt::Button* button) {
    const TextImage& pic = img.sprite ? sprites.Get(*img.sprite) : *white;
    rt::Vec4 tint = img.color * (img.sprite ? img.sprite->color : rt::Vec4{1.0f});
    if (button && !button->interactable) tint *= kDisabledTint;
    tint.a *= in.alpha;
    // Wholly transparent (a screen's touch blocker): nothing to see, and a full-screen
    // blended quad is a whole frame's worth of fill for a software rasteriser.
    if (Byte(tint.a) == 0) return;
    const float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (img.fill != rt::Image::Fill::None && amount <= 0.0f) return;
    const rt::Vec2 lo = in.Map(rect.lo), hi = in.Map(rect.hi);
    const rt::Vec2 plo = fit.ToPixels(lo), phi = fit.ToPixels(hi);
    // The corners round the whole rectangle: a horizontal fill shows the rounded left end
    // and, once full, the rounded right one. A radius is at most half the shorter side.
    Rounding round;
    if (img.cornerRadius > 0.0f) {
      round.halfW = (phi.x - plo.x) * 0.5f;
      round.halfH = (phi.y - plo.y) * 0.5f;
      round.radius = std::min({img.cornerRadius * fit.scale * in.scale, round.halfW, round.halfH});
      round.left = -round.halfW;
      round.right = round.halfW;
      round.bottom = -round.halfH;
      round.top = round.halfH;
    }
    switch (img.fill) {
      case rt::Image::Fill::None:
        if (round.radius > 0.0f && pic.texture == white->texture) {
          RoundedPanel(in.clip, plo, phi, tint, round);
        } else {
          Quad(pic.texture, in.clip, plo, phi, 0.0f, 1.0f, tint, 0.0f, 1.0f, round);
        }
        break;
      case rt::Image::Fill::Horizontal:  // the left part of the picture, uncovered left to right
        round.right = round.left + (phi.x - plo.x) * amount;
        Quad(pic.texture, in.clip, plo, {plo.x + (phi.x - plo.x) * amount, phi.y}, 0.0f, amount, tint, 0.0f, 1.0f, round);
        break;
      case rt::Image::Fill::Radial:
        Quad(pic.texture, in.clip, plo, phi, 0.0f, 1.0f, tint, 2.0f, amount, round);
        break;
    }
  }

  void DrawText(const rt::Text& t, const rt::CanvasRect& rect, const Inherited& in) {
    if (t.text.empty() || t.fontSize <= 0) return;
    // Rasterised at the drawable's resolution; a pop scales the quad, not the pixels, so a
    // playing animation rasterises nothing new.
    const int px = std::max(1, static_cast<int>(std::lround(t.fontSize * fit.scale)));
    // A wrapping text breaks its lines at its box's width, in the pixels it is rasterised at.
    const int wrap = t.wrap ? std::max(1, static_cast<int>(std::lround((rect.hi.x - rect.lo.x) * fit.scale))) : 0;
    const TextImage& img = text.Get(t.text, px, {t.color.r, t.color.g, t.color.b, 1.0f}, t.align, t.face, wrap);
    if (!img.texture) return;
    const float w = img.width * in.scale, h = img.height * in.scale;  // pixels
    const float anchorX = t.align == rt::Text::Align::Left    ? rect.lo.x
                          : t.align == rt::Text::Align::Right ? rect.hi.x
                                                              : rect.center().x;
    const rt::Vec2 anchor = fit.ToPixels(in.Map({anchorX, rect.center().y}));
    float x0 = t.align == rt::Text::Align::Left ? anchor.x : t.align == rt::Text::Align::Right ? anchor.x - w : anchor.x - w * 0.5f;
    float y0 = anchor.y - h * 0.5f;
    if (in.scale == 1.0f) {  // whole pixels: the glyphs stay as sharp as rasterised
      x0 = std::round(x0);
      y0 = std::round(y0);
    }
    const float alpha = t.color.a * in.alpha;
    if (t.outline) {
      // The soft dark copy (the shadow's, rasterised once for both) under the text, a
      // thirtieth of its size off on the four diagonals: a dark rim all round its strokes.
      // A big text's strokes carry it with the copy centred alone (one quad to fill, not four).
      const int blur = std::max(1, px / 16);
      const TextImage& rim = text.GetShadow(t.text, px, t.align, t.face, blur, wrap);
      const float pad = blur * in.scale;
      const rt::Vec2 size{rim.width * in.scale, rim.height * in.scale};
      const float d = t.fontSize >= kBigText ? 0.0f : std::max(1.0f, t.fontSize * (1.0f / 30.0f) * fit.scale * in.scale);
      const int copies = d > 0.0f ? 4 : 1;
      for (int k = 0; k < copies; ++k) {
        const rt::Vec2 lo{x0 - pad + (k & 1 ? d : -d), y0 - pad + (k & 2 ? d : -d)};
        Quad(rim.texture, in.clip, lo, lo + size, 0.0f, 1.0f, {1.0f, 1.0f, 1.0f, alpha}, 0.0f, 1.0f);
      }
    }
    if (t.shadow) {
      // A soft dark copy under the text, a twentieth of the size below and to the right,
      // blurred over a sixteenth of the pixel size (rasterised once, like the text).
      const int blur = std::max(1, px / 16);
      const TextImage& shade = text.GetShadow(t.text, px, t.align, t.face, blur, wrap);
      float off = std::max(1.0f, t.fontSize * 0.05f * fit.scale * in.scale);
      if (in.scale == 1.0f) off = std::round(off);
      const float pad = blur * in.scale;
      const rt::Vec2 lo{x0 - pad + off, y0 - pad - off};
      Quad(shade.texture, in.clip, lo, lo + rt::Vec2{shade.width * in.scale, shade.height * in.scale}, 0.0f, 1.0f,
           {1.0f, 1.0f, 1.0f, 0.8f * alpha}, 0.0f, 1.0f);
    }
    Quad(img.texture, in.clip, {x0, y0}, {x0 + w, y0 + h}, 0.0f, 1.0f, {1.0f, 1.0f, 1.0f, alpha}, 0.0f, 1.0f);
  }

  // A text field's caret: a bar a tenth of the text's size wide and as tall as a line, just
  // after the end of the line (at the anchor when the field is empty).
  void DrawCaret(const rt::Text& t, const rt::CanvasRect& rect, const Inherited& in) {
    const int px = std::max(1, static_cast<int>(std::lround(t.fontSize * fit.scale)));
    float w = 0.0f;  // pixels
    if (!t.text.empty()) w = text.Get(t.text, px, {t.color.r, t.color.g, t.color.b, 1.0f}, t.align, t.face).width * in.scale;
    const float anchorX = t.align == rt::Text::Align::Left    ? rect.lo.x
                          : t.align == rt::Text::Align::Right ? rect.hi.x
                                                              : rect.center().x;
    const rt::Vec2 anchor = fit.ToPixels(in.Map({anchorX, rect.center().y}));
    const float right = t.align == rt::Text::Align::Left ? anchor.x + w : t.align == rt::Text::Align::Right ? anchor.x : anchor.x + w * 0.5f;
    const float bar = std::max(2.0f, px * 0.08f * in.scale), half = px * 0.6f * in.scale;
    const float x0 = std::round(right + bar * 0.5f);
    Quad(white->texture, in.clip, {x0, anchor.y - half}, {x0 + bar, anchor.y + half}, 0.0f, 1.0f,
         {t.color.r, t.color.g, t.color.b, t.color.a * in.alpha}, 0.0f, 1.0f);
  }

  // One widget of the walk (rt::VisitWidgets): its pop, then its picture and its text.
  // `in` is what its ancestors pass on; the pop changes it for the widget's own subtree too.
  void DrawWidget(const rt::WidgetParts& w, Inherited& in) {
    const rt::GameObject& o = *w.object;
    if (w.animation && w.animation->isPlaying()) {
      // Around the widget's own centre, or its first child's when it has no rectangle.
      const rt::RectTransform* childRect = nullptr;
      for (std::size_t i = 0; !w.rect && !childRect && i < o.children().size(); ++i)
        childRect = o.children()[i]->GetComponent<rt::RectTransform>();
      const rt::Vec2 pivot = w.rect      ? w.canvas.center()
                             : childRect ? childRect->Rect().center()
                                         : rt::Vec2{kCanvasWidth * 0.5f, kCanvasHeight * 0.5f};
      const float s = PopScale(w.animation->progress());
      // p → in.Map(pivot + s·(p − pivot))
      in.offset = in.Map(pivot * (1.0f - s));
      in.scale *= s;
      in.alpha *= PopAlpha(w.animation->progress());
    }
    // A scroll view narrows the clip of what is drawn inside it to its viewport (drawable
    // pixels, within any clip around it), so its content is cut at its edges.
    if (w.scroll && w.rect) {
      const rt::Vec2 lo = fit.ToPixels(in.Map(w.canvas.lo)), hi = fit.ToPixels(in.Map(w.canvas.hi));
      int x0 = static_cast<int>(std::floor(lo.x)), y0 = static_cast<int>(std::floor(lo.y));
      int x1 = static_cast<int>(std::ceil(hi.x)), y1 = static_cast<int>(std::ceil(hi.y));
      if (in.clip.on) {
        x0 = std::max(x0, in.clip.x);
        y0 = std::max(y0, in.clip.y);
        x1 = std::min(x1, in.clip.x + in.clip.w);
        y1 = std::min(y1, in.clip.y + in.clip.h);
      }
      in.clip = {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    if (w.rect) {
      if (w.image) DrawImage(*w.image, w.canvas, in, w.button);
      if (w.text) DrawText(*w.text, w.canvas, in);
      if (w.text)
        if (const auto* field = o.GetComponent<rt::TextField>(); field && field->caretVisible()) DrawCaret(*w.text, w.canvas, in);
    }
  }

  // The shown quads in order, consecutive ones drawn alike in one call, moved together so
  // each call's quads are contiguous.
  void BuildBatches() {
    batches.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < quads.size(); ++i) {
      if (quads[i].hidden) continue;
      if (kept != i) std::copy_n(vertices.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, vertices.begin() + static_cast<std::ptrdiff_t>(kept * 4));
      if (!batches.empty() && batches.back().key == quads[i].key) {
        ++batches.back().quads;
      } else {
        batches.push_back({quads[i].key, static_cast<int>(kept), 1});
      }
      ++kept;
    }
    vertices.resize(kept * 4);
  }

  void Flush() {
    BuildBatches();
    if (batches.empty()) return;
    GrowIndices(static_cast<int>(vertices.size() / 4));
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex));
    if (bytes > vboBytes) {
      vboBytes = std::max<GLsizeiptr>(bytes, vboBytes * 2);
      glBufferData(GL_ARRAY_BUFFER, vboBytes, nullptr, GL_STREAM_DRAW);
    } else {
      glBufferData(GL_ARRAY_BUFFER, vboBytes, nullptr, GL_STREAM_DRAW);  // orphan last frame's copy
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    Clip current;
    auto used = DrawKey::Program::Full;
    bool blend = true;
    glUseProgram(program);
    glEnable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    for (const auto& b : batches) {
      if (!(b.key.clip == current)) {
        if (b.key.clip.on) {
          glEnable(GL_SCISSOR_TEST);
          glScissor(b.key.clip.x, b.key.clip.y, b.key.clip.w, b.key.clip.h);
        } else {
          glDisable(GL_SCISSOR_TEST);
        }
        current = b.key.clip;
      }
      if (b.key.program != used) {
        used = b.key.program;
        glUseProgram(used == DrawKey::Program::Solid   ? solidProgram
                     : used == DrawKey::Program::Plain ? plainProgram
                                                       : program);
      }
      if (b.key.opaque == blend) {
        blend = !b.key.opaque;
        if (blend) glEnable(GL_BLEND); else glDisable(GL_BLEND);
      }
      if (b.key.program != DrawKey::Program::Solid) glBindTexture(GL_TEXTURE_2D, b.key.texture);
      glDrawElements(GL_TRIANGLES, b.quads * 6, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstQuad) * 6 * sizeof(GLuint)));
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glUseProgram(program);
    glBindVertexArray(0);
  }

  TextEngine& text;
  Sprites& sprites;
  const TextImage* white = nullptr;
  GLuint program = 0, solidProgram = 0, plainProgram = 0, vao = 0, vbo = 0, ibo = 0;
  GLint viewportLoc = -1, solidViewportLoc = -1, plainViewportLoc = -1;
  GLsizeiptr vboBytes = 0;
  int indexQuads = 0;
  std::vector<Vertex> vertices;
  std::vector<QueuedQuad> quads;
  std::vector<Batch> batches;
  // Per frame.
  CanvasFit fit;
};

UiPass::UiPass(const std::string& glslHeader, TextEngine& text, Sprites& sprites)
    : impl_(std::make_unique<Impl>(glslHeader, text, sprites)) {}

UiPass::~UiPass() = default;

void UiPass::Draw(rt::Scene& scene, const rt::Camera& camera, const CanvasFit& fit, const ModelHook* models) {
  Impl& m = *impl_;
  m.fit = fit;
  m.vertices.clear();
  m.quads.clear();
  auto flush = [&] {
    glViewport(0, 0, fit.width, fit.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m.solidProgram);
    glUniform2f(m.solidViewportLoc, static_cast<float>(fit.width), static_cast<float>(fit.height));
    glUseProgram(m.plainProgram);
    glUniform2f(m.plainViewportLoc, static_cast<float>(fit.width), static_cast<float>(fit.height));
    glUseProgram(m.program);
    glUniform2f(m.viewportLoc, static_cast<float>(fit.width), static_cast<float>(fit.height));
    glActiveTexture(GL_TEXTURE0);
    m.Flush();
    m.vertices.clear();
    m.quads.clear();
  };
  // The walk the pointer's hit test makes too, so what is drawn on top is what is pressed:
  // screen by screen, a screen's models after its widgets.
  for (const auto& o : scene.objects()) {
    if (o->parent()) continue;
    rt::VisitWidgetsUnder(*o, camera.cullingMask, Inherited{},
                          [&m](const rt::WidgetParts& w, Inherited& in) { m.DrawWidget(w, in); });
    if (models && models->has(*o)) {
      flush();
      models->draw(*o);
    }
  }
  flush();
}

}  // namespace render
