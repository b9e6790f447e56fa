// Rich text: a run of elements (texts in their own colour, font and size; images; any
// node) laid out left to right and wrapped into lines. With content adaption off and a
// content size set, lines wrap at the content width and stand from the top of the
// content rectangle down; with adaption on there is no wrapping and the widget takes
// the size of its lines. Elements are laid out again at the next visit after a change,
// or at once with formatText().
// Words: element = one piece of content as given; piece = what a line holds (a text
// element may be split over several lines).
// Depends on engine/ui (Widget, rich_text_layout) and engine/render (Label, Sprite).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace engine::ui {

class RichElement : public Ref {
 public:
  enum class Type { TEXT, IMAGE, CUSTOM };
  Type getType() const { return type_; }
  int getTag() const { return tag_; }
  const Color3B& getColor() const { return color_; }
  uint8_t getOpacity() const { return opacity_; }

 protected:
  RichElement(Type type, int tag, const Color3B& color, uint8_t opacity)
      : type_(type), tag_(tag), color_(color), opacity_(opacity) {}

 private:
  Type type_;
  int tag_;
  Color3B color_;
  uint8_t opacity_;
};

class RichElementText : public RichElement {
 public:
  static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                 const std::string& fontName, float fontSize);
  const std::string& getText() const { return text_; }
  const std::string& getFontName() const { return fontName_; }
  float getFontSize() const { return fontSize_; }

 private:
  RichElementText(int tag, const Color3B& color, uint8_t opacity, std::string text, std::string font, float size)
      : RichElement(Type::TEXT, tag, color, opacity), text_(std::move(text)), fontName_(std::move(font)),
        fontSize_(size) {}
  std::string text_, fontName_;
  float fontSize_;
};

class RichElementImage : public RichElement {
 public:
  static RichElementImage* create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath);
  const std::string& getFilePath() const { return filePath_; }

 private:
  RichElementImage(int tag, const Color3B& color, uint8_t opacity, std::string file)
      : RichElement(Type::IMAGE, tag, color, opacity), filePath_(std::move(file)) {}
  std::string filePath_;
};

class RichElementCustomNode : public RichElement {
 public:
  // The node is retained; null gives no element.
  static RichElementCustomNode* create(int tag, const Color3B& color, uint8_t opacity, Node* node);
  ~RichElementCustomNode() override;
  Node* getCustomNode() const { return node_; }

 private:
  RichElementCustomNode(int tag, const Color3B& color, uint8_t opacity, Node* node)
      : RichElement(Type::CUSTOM, tag, color, opacity), node_(node) {}
  Node* node_;
};

class RichText : public Widget {
 public:
  static RichText* create();
  bool init() override;
  ~RichText() override;

  void pushBackElement(RichElement* element);
  void insertElement(RichElement* element, int index);
  void removeElement(int index);
  void removeElement(RichElement* element);
  const std::vector<RichElement*>& getElements() const { return elements_; }
  void setVerticalSpace(float space);

  // Lays the elements out now.
  void formatText();
  // Lines of the last layout, top line first (tests and hit checks).
  size_t getLineCount() const { return lineCount_; }
  // The node that holds the laid-out pieces.
  Node* getRenderContainer() const { return container_; }

  void ignoreContentAdaptWithSize(bool ignore) override;
  void setContentSize(const Size& size) override;
  void visit(RenderQueue& queue, const AffineTransform& parentWorld) override;

 private:
  Node* makePiece(const RichElement& element, const std::string& text) const;

  std::vector<RichElement*> elements_;  // retained
  Node* container_ = nullptr;
  float verticalSpace_ = 0;
  bool dirty_ = true;
  size_t lineCount_ = 0;
};

}  // namespace engine::ui
