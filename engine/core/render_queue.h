// The draw commands nodes produce for one frame, in draw order, with nothing of SDL:
// triangle lists in world (design) space, textured (a Texture2D) or of solid colour
// (texture null), clip rectangles pushed and popped in world space, and a custom hook.
// The render back end (engine/render) executes the list. Clip rectangles are stored
// already intersected with the enclosing clip, so the back end just applies them.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

class Texture2D;

struct Vertex {
  Vec2 position;     // world space
  float u = 0, v = 0;  // texture coordinates, 0..1, v = 0 at the top row of the image
  Color4B color;     // multiplies the texture (or is the colour when there is none)
};

enum class BlendMode { Alpha, Additive, Opaque };

struct RenderCommand {
  enum class Type { Triangles, PushClip, PopClip, Custom };
  Type type = Type::Triangles;
  // Triangles: every three vertices make one triangle.
  Texture2D* texture = nullptr;
  BlendMode blend = BlendMode::Alpha;
  std::vector<Vertex> vertices;
  // PushClip: the effective clip (world space); PopClip restores the previous one.
  Rect clip;
  // Custom: run by the back end at this point of the list.
  std::function<void()> custom;
};

class RenderQueue {
 public:
  void clear();
  void addTriangles(Texture2D* texture, std::vector<Vertex> vertices,
                    BlendMode blend = BlendMode::Alpha);
  // A quad given by its corners in order bottom-left, bottom-right, top-right, top-left.
  void addQuad(Texture2D* texture, const Vertex corners[4], BlendMode blend = BlendMode::Alpha);
  // A solid rectangle (already in world space).
  void addSolidRect(const Rect& rect, const Color4B& color);
  void pushClip(const Rect& worldRect);
  void popClip();
  void addCustom(std::function<void()> fn);

  const std::vector<RenderCommand>& commands() const { return commands_; }
  size_t size() const { return commands_.size(); }
  bool empty() const { return commands_.empty(); }
  // The clip in force at the end of the list, if any.
  bool hasClip() const { return !clips_.empty(); }
  Rect currentClip() const { return clips_.empty() ? Rect() : clips_.back(); }

 private:
  std::vector<RenderCommand> commands_;
  std::vector<Rect> clips_;
};

}  // namespace engine
