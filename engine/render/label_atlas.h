// Character-map label: every character of the text is a glyph cell of one image, cells
// of glyph width x glyph height laid out left to right and then in rows, the first
// cell holding the first character code. Characters outside the map leave a blank
// cell. The content size is (characters x glyph width, glyph height).
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/platform/texture2d.h"

namespace engine {

class LabelAtlas : public Node {
 public:
  // Null when the image cannot be loaded or a glyph size is not positive.
  static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, int startCharMap);
  static LabelAtlas* createWithTexture(const std::string& text, Texture2D* texture, int itemWidth,
                                       int itemHeight, int startCharMap);
  bool initWithTexture(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                       int startCharMap);

  virtual void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  Texture2D* getTexture() const { return texture_.get(); }
  int getItemWidth() const { return itemWidth_; }
  int getItemHeight() const { return itemHeight_; }
  int getStartChar() const { return startChar_; }
  // The glyph cell of a character in image pixels (y down); false outside the map.
  bool glyphRect(unsigned char c, Rect& out) const;

  void draw(RenderQueue& queue, const AffineTransform& world) override;

 private:
  RefPtr<Texture2D> texture_;
  std::string text_;
  int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
};

}  // namespace engine
