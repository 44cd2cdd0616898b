#pragma once
// Draws the laid-out widgets over the 3D view, in their order and turned as laid out: images
// (plain, with a sprite, partly filled), labels, text fields with their caret (a password field
// shows dots), and the toasts on top. Quads that share a texture go out in one draw.

#include <vector>

#include "engine/render/gl/Shader.h"
#include "engine/render/gl/SpriteCache.h"
#include "engine/render/gl/TextCache.h"
#include "engine/render/gl/Texture.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class UiPointer;

// Where a label's text landed in the last frame, in window pixels before its widget's turn
// (tests and tools).
struct PlacedText {
  const GameObject* object;
  UiRect rect;
};

class UiRenderer {
 public:
  explicit UiRenderer(TextShaper& shaper);
  ~UiRenderer();
  bool Valid() const { return shader_.Valid(); }

  // A frame's UI: Begin, any on-screen joysticks, then Draw (widgets over them, toasts on top).
  void Begin();
  // Window pixels; value is the stick's offset, -1..1 each way.
  void Joystick(Vec2 center, float radius, Vec2 value);
  // `now` is the world's unscaled time (caret blink, toasts); focus may be nullptr.
  void Draw(const UiLayout& layout, const UiPointer* focus, double now, uint64_t frame);
  size_t DrawCalls() const { return drawCalls_; }
  // The picture a camera view widget shows this frame (a colour texture, rows bottom up).
  void SetViewTexture(const CameraView* view, GLuint texture);
  const std::vector<PlacedText>& Placed() const { return placed_; }
  TextCache& Texts() { return texts_; }

 private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
    Vec2 local;       // 0..1 across the quad, for radial fill
    float radial;     // share shown of a radial fill, or 2 for none
  };
  struct Run {
    GLuint texture;
    uint32_t first;
    uint32_t count;
  };
  void Quad(UiRect r, Vec2 uv0, Vec2 uv1, Color c, GLuint texture, float radial = 2, Vec2 l0 = {0, 0}, Vec2 l1 = {1, 1});
  void Image(const UiNode& n);
  void Label(const UiNode& n, uint64_t frame);
  void Field(const UiNode& n, const UiPointer* focus, double now, uint64_t frame);
  void KeyFocusFrame(UiRect r);
  void Toasts(Vec2 screen, double now, uint64_t frame);
  // Places a text texture in a rectangle; returns where its first line starts (pen position).
  UiRect PlaceText(const TextTexture& t, UiRect r, TextAlignment h, VerticalAlignment v, Color c);

  Shader shader_;
  GLint screenUniform_ = -1, textureUniform_ = -1;
  GLuint vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
  Texture white_;
  SpriteCache sprites_;
  TextCache texts_;
  UiTurn turn_;  // of the widget being drawn: every quad of it turns with it
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  std::vector<PlacedText> placed_;
  std::vector<std::pair<const CameraView*, GLuint>> views_;
  std::string scratch_;
  size_t drawCalls_ = 0;
};

}  // namespace engine
