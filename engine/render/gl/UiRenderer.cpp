/*
 * Collects a frame's interface as coloured triangles in vertices_, split into runs_ of one texture
 * each, then uploads and draws them in a single pass. Begin empties the lists, Joystick may add to
 * them, and Draw adds the widgets and a toast before sending everything to GL. Positions are
 * window pixels with y upwards, and later quads cover earlier ones. Quad is the one place that
 * adds vertices, and it applies turn_, which Draw sets for each widget.
 */
#include "engine/render/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/platform/Toast.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

// Maps pixels to clip space: on a screen 1280 wide, x = 0 gives -1 and x = 640 gives 0.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in float aRadial;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out float vRadial;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vRadial = aRadial;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vRadial selects the mode: 3 is a disc, 2 a plain quad, and below 1.5 the share of a radial fill.
// The angle starts at the top, so the middle of the right edge has share 0.25 and that of the left
// edge 0.75; a fill of 0.5 keeps the right half.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in float vRadial;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  if (vRadial > 2.5) {
    // A disc: the quad's inscribed circle, with a soft edge.
    float r = length(vLocal - 0.5) * 2.0;
    if (r > 1.0) discard;
    fragColor = vColor * vec4(1.0, 1.0, 1.0, smoothstep(1.0, 0.92, r));
    return;
  }
  if (vRadial < 1.5) {
    // Clockwise from the top.
    vec2 d = vLocal - 0.5;
    float share = fract(atan(d.x, d.y) / 6.2831853 + 1.0);
    if (share > vRadial) discard;
  }
  fragColor = vColor * texture(uTexture, vUv);
}
)";

constexpr Color kPlaceholder{0.45f, 0.45f, 0.48f, 1};
constexpr Color kFieldText{0.08f, 0.08f, 0.1f, 1};
// The top bit separates toast keys from object keys.
constexpr uint64_t kToastOwnerBase = 1ull << 63;

// Includes the generation, so a new object in a reused slot does not match the old one's cached
// text. Bits 62 and 63 mark placeholders and toasts, which assumes generations below 2^30.
uint64_t KeyOf(const Object* o) {
  Handle h = o->GetHandle();
  return (static_cast<uint64_t>(h.generation) << 32) | h.index;
}

}  // namespace

// Needs a current GL context. The shaper is kept by reference through texts_ and must outlive this
// object.
UiRenderer::UiRenderer(TextShaper& shaper) : texts_(shaper) {
  shader_.Build("ui", kVertex, kFragment);
  screenUniform_ = shader_.Uniform("uScreen");
  textureUniform_ = shader_.Uniform("uTexture");
  // One white pixel lets untextured quads use the same shader: multiplied by white, the vertex
  // colour is unchanged.
  const uint8_t white[4] = {255, 255, 255, 255};
  white_.CreateRgba(1, 1, white);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // Must be bound before the attributes are set, because each attribute records the buffer bound
  // at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto attrib = [](GLuint i, GLint n, size_t offset) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
  };
  attrib(0, 2, offsetof(Vertex, position));
  attrib(1, 2, offsetof(Vertex, uv));
  attrib(2, 4, offsetof(Vertex, color));
  attrib(3, 2, offsetof(Vertex, local));
  attrib(4, 1, offsetof(Vertex, radial));
  glBindVertexArray(0);
  vertices_.reserve(6 * 512);
  runs_.reserve(256);
  placed_.reserve(256);
}

UiRenderer::~UiRenderer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Quad(UiRect r, Vec2 uv0, Vec2 uv1, Color c, GLuint texture, float radial, Vec2 l0, Vec2 l1) {
  // Empty, inverted or fully transparent quads add nothing, so callers need not test for them.
  if (r.max.x <= r.min.x || r.max.y <= r.min.y || c.a <= 0) return;
  if (!texture) texture = white_.Id();
  // Only the last run can be extended, since joining an earlier one would change what covers what.
  // Textures A, A, B, A make three runs.
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0});
  // The lower corners take uv1.y because v runs down the image while y runs up the screen.
  Vertex a{turn_.Apply({r.min.x, r.min.y}), {uv0.x, uv1.y}, c, {l0.x, l0.y}, radial};
  Vertex b{turn_.Apply({r.max.x, r.min.y}), {uv1.x, uv1.y}, c, {l1.x, l0.y}, radial};
  Vertex d{turn_.Apply({r.max.x, r.max.y}), {uv1.x, uv0.y}, c, {l1.x, l1.y}, radial};
  Vertex e{turn_.Apply({r.min.x, r.max.y}), {uv0.x, uv0.y}, c, {l0.x, l1.y}, radial};
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
  runs_.back().count += 6;
}

// A fill cuts the rectangle and the uv range by the same share, so the picture is cropped, not
// squeezed.
void UiRenderer::Image(const UiNode& n) {
  const engine::Image& img = *n.image;
  GLuint tex = sprites_.TextureOf(img.GetSprite());
  UiRect r = n.rect;
  float f = img.FillAmount();
  // uv (0,0) is the image's top left.
  Vec2 uv0{0, 0}, uv1{1, 1};
  switch (img.Fill()) {
    case FillDirection::Horizontal:
      // At 0.25, an image 200 wide shows its left 50 pixels with u from 0 to 0.25.
      r.max.x = r.min.x + (r.max.x - r.min.x) * f;
      uv1.x = f;
      break;
    case FillDirection::Vertical:
      r.max.y = r.min.y + (r.max.y - r.min.y) * f;
      // The fill rises from the bottom, so the image's top is left out: at 0.25, v runs from 0.75
      // to 1.
      uv0.y = 1 - f;
      break;
    case FillDirection::Radial:
      // A full radial fill needs no angle test and is drawn as a plain quad below.
      if (f < 1) return Quad(r, uv0, uv1, img.GetColor(), tex, f);
      break;
  }
  Quad(r, uv0, uv1, img.GetColor(), tex);
}

// Aligns by the widest line rather than the texture's width, then returns the rectangle of the
// whole texture. In a rectangle from 100 to 300, centred text 80 wide starts at 160.
UiRect UiRenderer::PlaceText(const TextTexture& t, UiRect r, TextAlignment h, VerticalAlignment v, Color c) {
  float w = static_cast<float>(t.texture.Width()), ht = static_cast<float>(t.texture.Height());
  float widest = 0;
  for (const auto& l : t.lines) widest = std::max(widest, l.width);
  float x = h == TextAlignment::Left ? r.min.x : h == TextAlignment::Center ? (r.min.x + r.max.x - widest) * 0.5f : r.max.x - widest;
  float y = v == VerticalAlignment::Top ? r.max.y - ht : v == VerticalAlignment::Middle ? (r.min.y + r.max.y - ht) * 0.5f : r.min.y;
  // Whole pixels keep the glyphs sharp, as the texture is filtered linearly.
  x = std::round(x);
  y = std::round(y);
  UiRect placed{{x, y}, {x + w, y + ht}};
  Quad(placed, {0, 0}, {1, 1}, c, t.texture.Id());
  return placed;
}

// Text is shaped only when Find misses. An empty text leaves no entry in placed_.
void UiRenderer::Label(const UiNode& n, uint64_t frame) {
  const Text& text = *n.text;
  if (text.GetText().empty()) return;
  TextStyle style{text.PixelSize(n.scale), text.WrapWidth(n.rect.Size().x), text.Alignment()};
  uint64_t key = KeyOf(&text);
  const TextTexture* t = texts_.Find(key, text.Revision(), style, frame);
  if (!t) t = texts_.Store(key, text.Revision(), text.GetText(), style, frame);
  if (text.Outline()) {
    // The outline is four shifted copies drawn before the text itself, at least one pixel out; a
    // scale of 1.5 gives 3. They use the text's own texture, so they all fit in one run.
    const float o = std::max(1.0f, std::round(2 * n.scale));
    const Color edge{0.05f, 0.05f, 0.08f, 0.85f * text.GetColor().a};
    for (Vec2 d : {Vec2(-o, 0), Vec2(o, 0), Vec2(0, -o), Vec2(0, o)}) {
      const UiRect moved{n.rect.min + d, n.rect.max + d};
      PlaceText(*t, moved, text.Alignment(), text.Vertical(), edge);
    }
  }
  UiRect placed = PlaceText(*t, n.rect, text.Alignment(), text.Vertical(), text.GetColor());
  placed_.push_back({n.object, placed});
}

void UiRenderer::Field(const UiNode& n, const UiPointer* focus, double now, uint64_t frame) {
  const InputField& field = *n.input;
  const bool empty = field.GetText().empty();
  const float padding = std::round(8 * n.scale);
  UiRect inner{{n.rect.min.x + padding, n.rect.min.y}, {n.rect.max.x - padding, n.rect.max.y}};
  // The letters are half the field's height: a field 40 high gets 20 pixels.
  TextStyle style{std::max(1, static_cast<int>(std::lround(n.rect.Size().y * 0.5f))), 0, TextAlignment::Left};
  // The placeholder and the typed text are two texts of the field: give them different keys.
  uint64_t key = KeyOf(&field) ^ (empty ? 1ull << 62 : 0);
  uint64_t revision = field.Revision();
  const TextTexture* t = texts_.Find(key, revision, style, frame);
  if (!t) {
    if (empty) {
      scratch_ = field.Placeholder();
    } else if (field.IsPassword()) {
      scratch_.clear();
      // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so a two-byte
      // letter gives one dot.
      for (char c : field.GetText())
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) scratch_ += "\xE2\x80\xA2";  // a dot per code point
    } else {
      scratch_ = field.GetText();
    }
    t = texts_.Store(key, revision, scratch_, style, frame);
  }
  UiRect placed{{inner.min.x, inner.Center().y}, {inner.min.x, inner.Center().y}};
  if (!(empty && field.Placeholder().empty()))
    placed = PlaceText(*t, inner, TextAlignment::Left, VerticalAlignment::Middle, empty ? kPlaceholder : kFieldText);
  bool focused = focus && focus->Focused() == &field;
  // The caret shows during the first half of each second.
  if (focused && std::fmod(now, 1.0) < 0.5) {
    // An empty field has its caret at the left edge, before the placeholder. Otherwise it follows
    // the first line: text starting at 108 and 50 wide puts it at 159.
    float x = std::round(empty ? inner.min.x : placed.min.x + (t->lines.empty() ? 0 : t->lines.front().width) + 1);
    float h = static_cast<float>(style.pixels) * 1.2f;
    float y = std::round(inner.Center().y - h * 0.5f);
    Quad({{x, y}, {x + std::max(1.0f, std::round(n.scale * 2)), y + h}}, {0, 0}, {1, 1}, kFieldText, 0);
  }
}

void UiRenderer::Toasts(Vec2 screen, double now, uint64_t frame) {
  // One place, just under the top bar and above any centred panel: the newest notice replaces
  // the ones before it, so notices never pile up over a panel's buttons or the player.
  const auto& notices = Toast::History();
  // Sizes are given for a window 720 high; at 1080 the scale is 1.5 and the box's top lies at 942.
  float scale = screen.y / 720.0f;
  // The box's top edge, counted up from the bottom: clear of the top bar on windows from 4:3 to 21:9.
  const float top = std::round(screen.y - 92 * scale);
  // Runs from the newest notice back. The test comes before the decrement, so the unsigned index
  // stops after 0 and an empty history is skipped.
  for (size_t i = notices.size(); i-- > 0;) {
    const Toast::Notice& notice = notices[i];
    if (!(notice.shownAt <= now && now < notice.hideAt)) continue;
    TextStyle style{std::max(1, static_cast<int>(std::lround(22 * scale))), screen.x * 0.6f, TextAlignment::Center};
    uint64_t key = kToastOwnerBase | i;
    // The key is only a position in the history, so the show time in milliseconds tells notices
    // apart: 2.5 seconds gives 2501.
    uint64_t revision = static_cast<uint64_t>(notice.shownAt * 1000.0) + 1;
    const TextTexture* t = texts_.Find(key, revision, style, frame);
    if (!t) t = texts_.Store(key, revision, notice.text, style, frame);
    float w = static_cast<float>(t->texture.Width()), h = static_cast<float>(t->texture.Height());
    float pad = std::round(12 * scale);
    UiRect box{{std::round((screen.x - w) * 0.5f) - pad, top - h - pad * 2}, {std::round((screen.x + w) * 0.5f) + pad, top}};
    Quad(box, {0, 0}, {1, 1}, {0.1f, 0.1f, 0.12f, 0.85f}, 0);
    PlaceText(*t, {{box.min.x + pad, box.min.y + pad}, {box.max.x - pad, box.max.y - pad}}, TextAlignment::Center,
              VerticalAlignment::Middle, Color::White());
    return;
  }
}

// Holds for the next Draw only, which empties the list, so it must be called for each frame. A
// second call for the same view replaces its texture.
void UiRenderer::SetViewTexture(const CameraView* view, GLuint texture) {
  for (auto& v : views_)
    if (v.first == view) {
      v.second = texture;
      return;
    }
  views_.emplace_back(view, texture);
}

void UiRenderer::Joystick(Vec2 center, float radius, Vec2 value) {
  if (radius <= 0) return;
  Quad({center - radius, center + radius}, {0, 0}, {1, 1}, {0.1f, 0.1f, 0.12f, 0.35f}, 0, 3);
  // At full tilt along one axis with radius 100, the knob's centre is 60 out and its edge 102,
  // just past the base.
  Vec2 knob = center + value * radius * 0.6f;
  float r = radius * 0.42f;
  Quad({knob - r, knob + r}, {0, 0}, {1, 1}, {0.95f, 0.95f, 0.95f, 0.7f}, 0, 3);
}

void UiRenderer::Begin() {
  vertices_.clear();
  runs_.clear();
  // Joysticks come before any widget, so a turn left over from one would tilt them.
  turn_ = {};
}

void UiRenderer::KeyFocusFrame(UiRect r) {
  // A frame just outside the button that Enter presses, so keyboard players see where they are.
  const float w = 3.0f;
  const Color c{1.0f, 0.85f, 0.2f, 1.0f};
  // The top and bottom strips include the corners and the side strips fit between them, so none
  // overlap.
  Quad({{r.min.x - w, r.min.y - w}, {r.max.x + w, r.min.y}}, {0, 0}, {1, 1}, c, 0);
  Quad({{r.min.x - w, r.max.y}, {r.max.x + w, r.max.y + w}}, {0, 0}, {1, 1}, c, 0);
  Quad({{r.min.x - w, r.min.y}, {r.min.x, r.max.y}}, {0, 0}, {1, 1}, c, 0);
  Quad({{r.max.x, r.min.y}, {r.max.x + w, r.max.y}}, {0, 0}, {1, 1}, c, 0);
}

void UiRenderer::Draw(const UiLayout& layout, const UiPointer* focus, double now, uint64_t frame) {
  placed_.clear();
  drawCalls_ = 0;
  const Button* keyFocus = focus ? focus->KeyFocused(layout) : nullptr;
  for (const UiNode& n : layout.Nodes()) {
    // Set before any of the widget's quads, as Quad turns the corners when they are added.
    turn_ = n.turn;
    if (n.image) Image(n);
    // The v range is swapped because these textures store their bottom row first.
    if (n.view)
      for (const auto& [view, texture] : views_)
        if (view == n.view && texture) Quad(n.rect, {0, 1}, {1, 0}, n.view->color, texture);
    if (n.input) Field(n, focus, now, frame);
    if (n.text) Label(n, frame);
    if (keyFocus && n.button == keyFocus) KeyFocusFrame(n.rect);
  }
  // Toasts belong to no widget and stay upright.
  turn_ = {};
  Toasts(layout.ScreenSize(), now, frame);
  views_.clear();
  // The queued runs hold bare texture names. Text used in this frame carries its stamp, so Evict
  // cannot delete a texture about to be drawn.
  if (frame % 120 == 0) texts_.Evict(frame);
  if (vertices_.empty()) return;

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t bytes = vertices_.size() * sizeof(Vertex);
  // Grows by half beyond the need, so a slowly growing interface does not change the buffer's size
  // each frame.
  if (bytes > capacity_) capacity_ = bytes * 3 / 2;
  // Fresh storage each frame lets the driver avoid waiting for draws still reading the old
  // contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  // Order alone decides what is on top, so depth must not reject later quads.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha is blended with a factor of one so that coverage adds up: 0.5 over an empty target
  // stores 0.5, where the colour factors would store 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_.Use();
  Vec2 screen = layout.ScreenSize();
  glUniform2f(screenUniform_, screen.x, screen.y);
  glUniform1i(textureUniform_, 0);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& r : runs_) {
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
    ++drawCalls_;
  }
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine
