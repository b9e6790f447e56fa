/*
 * Builds the frame's command list in call order. Quads and solid rectangles are reduced to
 * triangle lists, while clips go both into the list and onto a stack that supplies the enclosing
 * clip for the next push. Each pushClip needs a matching popClip.
 */
#include "engine/core/render_queue.h"

#include "engine/core/log.h"

namespace engine {

void RenderQueue::clear() {
  commands_.clear();
  clips_.clear();
}

void RenderQueue::addTriangles(Texture2D* texture, std::vector<Vertex> vertices, BlendMode blend) {
  if (vertices.empty()) return;
  if (!KIV_CHECK(vertices.size() % 3 == 0, "triangle list with a partial triangle")) return;
  // The texture is stored as a plain pointer without a retain, so it has to outlive the list.
  RenderCommand command;
  command.type = RenderCommand::Type::Triangles;
  command.texture = texture;
  command.blend = blend;
  command.vertices = std::move(vertices);
  commands_.push_back(std::move(command));
}

void RenderQueue::addQuad(Texture2D* texture, const Vertex corners[4], BlendMode blend) {
  // Two triangles share the diagonal from corner 0 to corner 2, so corners must run around the
  // outline.
  addTriangles(texture, {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]},
               blend);
}

void RenderQueue::addSolidRect(const Rect& rect, const Color4B& color) {
  Vertex corners[4];
  corners[0].position = Vec2(rect.minX(), rect.minY());
  corners[1].position = Vec2(rect.maxX(), rect.minY());
  corners[2].position = Vec2(rect.maxX(), rect.maxY());
  corners[3].position = Vec2(rect.minX(), rect.maxY());
  for (Vertex& v : corners) v.color = color;
  addQuad(nullptr, corners);
}

void RenderQueue::pushClip(const Rect& worldRect) {
  Rect effective = clips_.empty() ? worldRect : clips_.back().intersection(worldRect);
  // Pushed even when the intersection has no area, so that the matching popClip removes this entry
  // and not the enclosing one.
  clips_.push_back(effective);
  RenderCommand command;
  command.type = RenderCommand::Type::PushClip;
  command.clip = effective;
  commands_.push_back(std::move(command));
}

void RenderQueue::popClip() {
  if (!KIV_CHECK(!clips_.empty(), "popClip without pushClip")) return;
  clips_.pop_back();
  RenderCommand command;
  command.type = RenderCommand::Type::PopClip;
  // Read after the pop, so it is the enclosing clip, or a default Rect when none is left.
  command.clip = currentClip();
  commands_.push_back(std::move(command));
}

void RenderQueue::addCustom(std::function<void()> fn) {
  if (!fn) return;
  RenderCommand command;
  command.type = RenderCommand::Type::Custom;
  command.custom = std::move(fn);
  commands_.push_back(std::move(command));
}

}  // namespace engine
