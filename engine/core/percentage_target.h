// What ProgressTo drives: a node that shows a percentage (the progress timer of the
// render layer implements it alongside Node).
#pragma once

namespace engine {

class PercentageTarget {
 public:
  virtual ~PercentageTarget() = default;
  virtual void setPercentage(float percentage) = 0;
  virtual float getPercentage() const = 0;
};

}  // namespace engine
