// Draws frames: visits a scene (by default the director's running scene) into a
// RenderQueue and compares it with the frame drawn before. When nothing visible changed
// nothing is drawn (a window is not presented again; a surface keeps its pixels); when
// parts changed and the back end keeps its pixels, only their rectangles are cleared and
// redrawn; otherwise the whole queue is drawn: over the kept layer of the commands that
// stay the same when there is one (see LayerCache), else on the cleared back end. Screen
// captures asked for with captureScreen are written right after the next frame is
// drawn, then their callbacks run. The host makes its renderer the current one so that
// utils::captureScreen reaches it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/render_queue.h"
#include "engine/render/frame_diff.h"
#include "engine/render/layer_cache.h"
#include "engine/render/queue_executor.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen_capture.h"

namespace engine {

class Node;

class Renderer {
 public:
  explicit Renderer(std::unique_ptr<RenderBackend> backend, const Size& designSize = Size(1280, 720));
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  RenderBackend& backend() { return *backend_; }
  void setClearColor(const Color4B& color);
  void setDesignSize(const Size& size);
  // The next frame is drawn whole (after the window was exposed or resized).
  void invalidate() { diff_.redrawWhole(); }
  // Whether whole frames copy a layer of the commands that stay the same (on by default).
  void setLayersEnabled(bool on);
  // True when the last frame was drawn whole over the kept layer.
  bool lastUsedLayer() const { return lastUsedLayer_; }
  // What the last frame drew: nothing, some rectangles or everything.
  FrameDiff::Change lastChange() const { return lastChange_; }
  const std::vector<PixelRect>& lastRegions() const { return lastRegions_; }

  // Draws the director's running scene (a cleared frame when there is none).
  void drawFrame();
  // Draws `root` and its children.
  void drawNode(Node* root);
  const RenderQueue& lastQueue() const { return queue_; }

  // Writes the next drawn frame to captureOutputPath(filename), then calls back.
  void captureScreen(const CaptureCallback& callback, const std::string& filename);
  // Writes the frame drawn last, now.
  bool captureNow(const std::string& path);

  static Renderer* current();
  void makeCurrent();

 private:
  void finishFrame();
  // Draws the queue as `change` says; false when nothing was drawn.
  bool drawChange(const FrameDiff::Result& change);
  // Draws the whole frame over the kept layer, composing a new one when it is worth it;
  // false when there is none to draw over.
  bool drawOverLayer();
  // Clears (unless an opaque image fills it) and redraws each rectangle.
  void drawRegions(const std::vector<PixelRect>& regions);

  struct PendingCapture {
    CaptureCallback callback;
    std::string path;
  };
  std::unique_ptr<RenderBackend> backend_;
  QueueExecutor executor_;
  FrameDiff diff_;
  LayerCache layer_;
  bool layersEnabled_ = true;
  bool lastUsedLayer_ = false;
  RenderQueue queue_;
  FrameDiff::Change lastChange_ = FrameDiff::Change::Full;
  std::vector<PixelRect> lastRegions_;
  Color4B clear_{0, 0, 0, 255};
  std::vector<PendingCapture> captures_;
};

}  // namespace engine
