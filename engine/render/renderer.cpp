/*
 * Turns a scene into a queue of commands, then draws as little of that queue as the back end
 * allows. Both entry points refill queue_ and end in finishFrame, which compares it with the
 * previous frame, lets the layer follow the result, draws, writes captures, presents and finally
 * runs callbacks. The comparison must come first, because diff_ then supplies the bounds used for
 * the layer, the regions and the whole-frame path alike. Changing the clear colour or design size
 * discards both diff_'s memory and the layer, since each depends on them.
 */
#include "engine/render/renderer.h"

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

namespace {
Renderer* g_current = nullptr;
}

Renderer::Renderer(std::unique_ptr<RenderBackend> backend, const Size& designSize)
    : backend_(std::move(backend)), executor_(designSize) {}

Renderer::~Renderer() {
  // Another renderer may have become current since, and its pointer must survive this one's
  // destruction.
  if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::current() { return g_current; }
void Renderer::makeCurrent() { g_current = this; }

void Renderer::drawFrame() {
  queue_.clear();
  Director::getInstance()->drawScene(queue_);
  finishFrame();
}

void Renderer::drawNode(Node* root) {
  queue_.clear();
  if (root) root->visit(queue_);
  finishFrame();
}

void Renderer::setClearColor(const Color4B& color) {
  // Setting the same colour again returns early, so it does not cost a whole redraw and a new
  // layer.
  if (color == clear_) return;
  clear_ = color;
  diff_.forget();
  layer_.drop();
}

void Renderer::setDesignSize(const Size& size) {
  executor_.setDesignSize(size);
  diff_.forget();
  layer_.drop();
}

void Renderer::setLayersEnabled(bool on) {
  layersEnabled_ = on;
  if (!on) layer_.drop();
}

bool Renderer::drawOverLayer() {
  if (!layersEnabled_) return false;
  const bool made = !layer_.usable(diff_);
  if (made && !layer_.choose(diff_, queue_)) return false;
  std::vector<PixelRect> redrawn = layer_.redrawnOverLayer(diff_);
  double area = 0;
  for (const PixelRect& r : redrawn) area += static_cast<double>(r.w) * r.h;
  // Overlapping rectangles count twice here. On a 1280x720 target the limit is 552960 pixels;
  // above it, copying the layer and redrawing the regions gives way to a plain whole draw.
  if (area > 0.6 * backend_->pixelWidth() * backend_->pixelHeight()) {
    if (made) layer_.drop();  // chosen but never composed
    return false;             // a composed one is kept for later frames
  }
  if (made) {
    if (!backend_->beginLayer(clear_)) {
      // The back end has no layers (or cannot make one): whole frames are drawn whole.
      logDebug("render", "no layer on the %s back end: whole frames drawn command by command", backend_->name());
      // Stops later frames from trying again; layers stay off until setLayersEnabled(true) is
      // called.
      setLayersEnabled(false);
      return false;
    }
    executor_.execute(queue_, *backend_, nullptr, &diff_, layer_.inLayer());
    backend_->endLayer();
  }
  if (!backend_->drawLayer()) {
    // Returning false makes drawChange clear the target and draw the whole queue instead.
    layer_.drop();
    return false;
  }
  drawRegions(redrawn);
  return true;
}

void Renderer::drawRegions(const std::vector<PixelRect>& regions) {
  for (const PixelRect& region : regions) {
    if (!QueueExecutor::coveredWhole(region, diff_, queue_.size())) backend_->clearRect(clear_, region);
    executor_.execute(queue_, *backend_, &region, &diff_);
  }
}

bool Renderer::drawChange(const FrameDiff::Result& change) {
  FrameDiff::Change kind = change.change;
  // A window's pixels are undefined after presenting: it is drawn whole or not at all,
  // and drawn when a capture needs the pixels.
  if (!backend_->keepsPixels()) {
    if (kind == FrameDiff::Change::None && !captures_.empty()) kind = FrameDiff::Change::Full;
    if (kind == FrameDiff::Change::Region) kind = FrameDiff::Change::Full;
  }
  // Records the kind after the window adjustment, so lastChange() reports Full where the
  // comparison found only regions.
  lastChange_ = kind;
  lastRegions_.clear();
  lastUsedLayer_ = false;
  switch (kind) {
    case FrameDiff::Change::None:
      return false;
    case FrameDiff::Change::Region:
      lastRegions_ = change.regions;
      drawRegions(lastRegions_);
      return true;
    case FrameDiff::Change::Full:
      break;
  }
  lastUsedLayer_ = drawOverLayer();
  if (lastUsedLayer_) return true;
  backend_->clear(clear_);
  executor_.execute(queue_, *backend_, nullptr, &diff_);
  return true;
}

void Renderer::finishFrame() {
  FrameDiff::Result change =
      diff_.compare(queue_, executor_.designSize(), backend_->pixelWidth(), backend_->pixelHeight());
  layer_.follow(diff_);
  bool drawn = drawChange(change);
  // Read before presenting: a window's back buffer is undefined afterwards. Callbacks
  // may ask for new captures; those wait for the next frame.
  std::vector<PendingCapture> due;
  // Emptying captures_ first lets a callback call captureScreen without disturbing the loops over
  // due.
  due.swap(captures_);
  std::vector<bool> results;
  for (auto& capture : due) results.push_back(captureNow(capture.path));
  if (drawn) backend_->present();
  for (size_t i = 0; i < due.size(); ++i) {
    if (due[i].callback) due[i].callback(results[i], due[i].path);
  }
}

void Renderer::captureScreen(const CaptureCallback& callback, const std::string& filename) {
  captures_.push_back(PendingCapture{callback, captureOutputPath(filename)});
}

bool Renderer::captureNow(const std::string& path) { return captureBackendToFile(*backend_, path); }

}  // namespace engine
