/*
 * Breaks pieces into lines greedily: wrapRichText feeds them in order to a LineBuilder, which
 * fills the last line of its list and opens another when the next box or character would pass the
 * limit. Characters gather in a run that becomes one placed piece at a break, a line feed or the
 * end of its text.
 */
#include "engine/ui/rich_text_layout.h"

#include <algorithm>

#include "engine/ui/utf8_text.h"

namespace engine::ui {
namespace {

class LineBuilder {
 public:
  LineBuilder(float maxWidth, const RichMeasure& measure) : maxWidth_(maxWidth), measure_(measure) {
    // current() needs a last line, so empty input still yields one line.
    lines_.emplace_back();
  }

  void addBox(const RichPiece& piece) {
    // A box wider than the limit stays on an empty line, which avoids a blank line above it.
    if (!fits(piece.size.width) && !current().pieces.empty()) newLine();
    place(piece);
  }

  void addText(const RichPiece& piece) {
    std::string run;
    for (const std::string& c : splitUtf8(piece.text)) {
      if (c == "\n") {
        flushText(piece, run);
        newLine();
        continue;
      }
      // The run is measured whole because character widths need not add up. With limit 100, 70
      // used and a run growing from 25 to 32, the 25 are flushed and the character opens the next
      // line.
      float widthWithC = measure_(piece.element, run + c).width;
      if (!fits(widthWithC) && (!run.empty() || !current().pieces.empty())) {
        flushText(piece, run);
        newLine();
      }
      run += c;
    }
    flushText(piece, run);
  }

  std::vector<RichLine> finish() { return std::move(lines_); }

 private:
  RichLine& current() { return lines_.back(); }
  bool fits(float width) { return maxWidth_ <= 0 || current().width + width <= maxWidth_; }
  void newLine() { lines_.emplace_back(); }

  void flushText(const RichPiece& source, std::string& run) {
    if (run.empty()) return;
    RichPiece piece = source;
    piece.text = run;
    piece.size = measure_(source.element, run);
    place(piece);
    run.clear();
  }

  void place(const RichPiece& piece) {
    RichLine& line = current();
    line.pieces.push_back({piece, line.width});
    line.width += piece.size.width;
    line.height = std::max(line.height, piece.size.height);
  }

  float maxWidth_;
  const RichMeasure& measure_;
  std::vector<RichLine> lines_;
};

}  // namespace

std::vector<RichLine> wrapRichText(const std::vector<RichPiece>& pieces, float maxWidth,
                                   const RichMeasure& measure) {
  LineBuilder builder(maxWidth, measure);
  for (const RichPiece& piece : pieces) {
    if (piece.isText) builder.addText(piece);
    else builder.addBox(piece);
  }
  return builder.finish();
}

}  // namespace engine::ui
