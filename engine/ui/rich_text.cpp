/*
 * Turns a list of text, image and custom-node elements into wrapped lines of child nodes. Setters
 * only change the data and set dirty_; the next visit() runs formatText(), so several changes
 * before it cost one layout. formatText() empties container_, gets images and custom nodes for
 * their size, lets wrapRichText() break the pieces into lines using measureText(), and then places
 * a node for each resulting piece. A piece refers to its element by index, so elements_ must not
 * change while formatText() runs.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/render/text_rasterizer.h"
#include "engine/ui/rich_text_layout.h"

namespace engine::ui {

RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                         const std::string& fontName, float fontSize) {
  return autorelease(new RichElementText(tag, color, opacity, text, fontName, fontSize));
}

RichElementImage* RichElementImage::create(int tag, const Color3B& color, uint8_t opacity,
                                           const std::string& filePath) {
  return autorelease(new RichElementImage(tag, color, opacity, filePath));
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const Color3B& color, uint8_t opacity, Node* node) {
  if (!KIV_CHECK(node != nullptr, "rich text custom node is null")) return nullptr;
  // This reference belongs to the element and is released in its destructor; it keeps the node
  // alive when formatText() empties the container.
  node->retain();
  return autorelease(new RichElementCustomNode(tag, color, opacity, node));
}

RichElementCustomNode::~RichElementCustomNode() { node_->release(); }

RichText* RichText::create() { return createWith<RichText>(); }

bool RichText::init() {
  if (!Widget::init()) return false;
  container_ = Node::create();
  container_->retain();
  addChild(container_);
  return true;
}

RichText::~RichText() {
  for (RichElement* e : elements_) e->release();
  if (container_) container_->release();
}

void RichText::pushBackElement(RichElement* element) { insertElement(element, static_cast<int>(elements_.size())); }

void RichText::insertElement(RichElement* element, int index) {
  if (!element) return;
  index = std::clamp(index, 0, static_cast<int>(elements_.size()));
  element->retain();
  elements_.insert(elements_.begin() + index, element);
  dirty_ = true;
}

void RichText::removeElement(int index) {
  if (index < 0 || index >= static_cast<int>(elements_.size())) return;
  elements_[static_cast<size_t>(index)]->release();
  elements_.erase(elements_.begin() + index);
  dirty_ = true;
}

void RichText::removeElement(RichElement* element) {
  // An element listed twice loses only its first entry; one not listed changes nothing.
  auto it = std::find(elements_.begin(), elements_.end(), element);
  if (it != elements_.end()) removeElement(static_cast<int>(it - elements_.begin()));
}

void RichText::setVerticalSpace(float space) {
  verticalSpace_ = space;
  dirty_ = true;
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
  Widget::ignoreContentAdaptWithSize(ignore);
  dirty_ = true;
}

void RichText::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  dirty_ = true;
}

namespace {

// Must name the same font and size that makePiece() gives the label, or the measured widths would
// not match the drawn text.
TextStyle styleOf(const RichElementText& e) {
  TextStyle style;
  style.fontName = e.getFontName();
  style.fontSize = e.getFontSize();
  return style;
}

}  // namespace

Node* RichText::makePiece(const RichElement& element, const std::string& text) const {
  Node* node = nullptr;
  switch (element.getType()) {
    case RichElement::Type::TEXT: {
      const auto& e = static_cast<const RichElementText&>(element);
      node = Label::createWithSystemFont(text, e.getFontName(), e.getFontSize());
      break;
    }
    case RichElement::Type::IMAGE:
      node = Sprite::create(static_cast<const RichElementImage&>(element).getFilePath());
      break;
    case RichElement::Type::CUSTOM:
      node = static_cast<const RichElementCustomNode&>(element).getCustomNode();
      break;
  }
  if (node) {
    // Applies to custom nodes too: their own colour and opacity are overwritten at each layout.
    node->setColor(element.getColor());
    node->setOpacity(element.getOpacity());
  }
  return node;
}

void RichText::formatText() {
  dirty_ = false;
  container_->removeAllChildrenWithCleanup(false);  // custom nodes keep their actions
  // Pieces: texts are measured by the layout; images and nodes are made now for their size.
  std::vector<RichPiece> pieces;
  std::vector<Node*> boxes(elements_.size(), nullptr);
  for (size_t i = 0; i < elements_.size(); ++i) {
    RichElement* e = elements_[i];
    RichPiece piece;
    piece.element = static_cast<int>(i);
    if (e->getType() == RichElement::Type::TEXT) {
      piece.isText = true;
      piece.text = static_cast<RichElementText*>(e)->getText();
    } else {
      boxes[i] = makePiece(*e, "");
      if (!boxes[i]) {
        logError("RichText", "element %d: image could not be loaded", e->getTag());
        // boxes[i] stays null and no piece is added, so the remaining elements close up without a
        // gap.
        continue;
      }
      Size s = boxes[i]->getContentSize();
      piece.size = Size(s.width * boxes[i]->getScaleX(), s.height * boxes[i]->getScaleY());
    }
    pieces.push_back(piece);
  }
  auto measure = [this](int element, const std::string& text) {
    return measureText(text, styleOf(*static_cast<RichElementText*>(elements_[static_cast<size_t>(element)])));
  };
  // When the widget takes its size from the text, there is no width to wrap at, so 0 is passed.
  float wrapWidth = ignoreSize_ ? 0 : getContentSize().width;
  std::vector<RichLine> lines = wrapRichText(pieces, wrapWidth, measure);
  lineCount_ = lines.size();

  float total = 0, widest = 0;
  for (const RichLine& line : lines) {
    total += line.height;
    widest = std::max(widest, line.width);
  }
  if (!lines.empty()) total += verticalSpace_ * static_cast<float>(lines.size() - 1);
  // The base version is called because the override would set dirty_ again and force a new layout
  // at every visit.
  if (ignoreSize_) Widget::setContentSize(Size(widest, total));

  // Lines stand from the top of the content rectangle down.
  float top = getContentSize().height;
  for (const RichLine& line : lines) {
    // Lines of height 20 and 30 with a vertical space of 5 total 55: the first stands at 35, the
    // second at 0. With a fixed height smaller than the total, the last lines reach below 0.
    float bottom = top - line.height;
    for (const RichPlacedPiece& placed : line.pieces) {
      const RichElement& e = *elements_[static_cast<size_t>(placed.piece.element)];
      // Wrapping can split a text over several lines, so each text piece gets a new label; an
      // image or custom node is reused from boxes.
      Node* node = placed.piece.isText ? makePiece(e, placed.piece.text) : boxes[static_cast<size_t>(placed.piece.element)];
      if (!node) continue;
      // A custom node may still hang under another parent, or have been placed already for a
      // second element; it is moved, and keeps its actions.
      if (node->getParent()) node->removeFromParentAndCleanup(false);
      node->setAnchorPoint({0, 0});
      node->setPosition(placed.x, bottom);
      container_->addChild(node);
    }
    top = bottom - verticalSpace_;
  }
}

void RichText::visit(RenderQueue& queue, const AffineTransform& parentWorld) {
  if (dirty_) formatText();
  Widget::visit(queue, parentWorld);
}

}  // namespace engine::ui
