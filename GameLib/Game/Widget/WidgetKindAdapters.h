// The one place where the widget kinds, their properties and the widget functions
// reach the framework's own widget classes (button with press colour, nine-slice
// sprite, edit box with return action, colour text, rolling number, mask sprite,
// select box, slider, progress bar, frame animation, list view).
// Words: a "false" result means the node is not of the class the call needs.
// Limits: main thread only. Depends on engine/render, engine/ui and those classes.
#pragma once

#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace engine {
class Scale9Sprite;
class Sprite;
class MenuItem;
namespace ui {
class Button;
class EditBox;
class ListView;
}  // namespace ui
}  // namespace engine

namespace widget_kinds {

// Buttons.
engine::ui::Button* newButton(const std::string& normal, const std::string& pressed, const std::string& disabled);
void setPressColor(engine::ui::Button* button, const engine::Color3B& colour);
void setActionPress(engine::ui::Button* button, bool on);

// Nine-slice sprite of one image; null when the image cannot be loaded.
engine::Scale9Sprite* newScale9(const std::string& file);

// Edit boxes.
engine::ui::EditBox* newEditBox(const engine::Size& size, engine::Scale9Sprite* background);
bool setEditReturnAction(engine::Node* node, std::function<void()> action);

// Colour text.
engine::Node* newColorTxt();
bool setColorTxt(engine::Node* node, const std::string& text);
bool setColorTxtMaxLineLength(engine::Node* node, int length);

// Character-map labels, rolling or not.
engine::Node* newAtlas(const std::string& text, const std::string& image, int width, int height, int startChar,
                       bool rolling);
bool setAtlasRolling(engine::Node* node, bool on);
bool setAtlasShortForm(engine::Node* node, bool on);
bool setAtlasValue(engine::Node* node, int value);

// Mask sprites.
engine::Sprite* newMaskSprite(const std::string& file);
bool setMaskPixWidth(engine::Node* node, float width);
bool useMaskTexture(engine::Node* node, const std::string& file);

// Select boxes: a release toggles the box and calls the function with (box, selected).
engine::Node* newSelectBox(const std::string& unselected, const std::string& selected);
bool setSelectStatus(engine::Node* node, bool selected);
bool addSelectBoxCallback(engine::Node* node, std::function<void(engine::Node*, bool)> fun);

// Sliders: `changed` is told (with the slider) when the knob moves.
engine::Node* newSlider(engine::MenuItem* knob, float travel, float maxValue, bool horizontal,
                        std::function<void(engine::Ref*)> changed);
bool setSliderMoveByX(engine::Node* node, bool horizontal);
bool setSliderValue(engine::Node* node, float value);

// Progress bars.
engine::Node* newProgressBar(const std::string& back, const std::string& bar, float fontSize);
bool setProgressData(engine::Node* node, float value, float maximum);
bool setProgressFontSize(engine::Node* node, float size);
bool setProgressTextColor(engine::Node* node, const engine::Color3B& colour);

// Frame animations.
engine::Node* newAnimation();
bool isAnimation(engine::Node* node);
bool addAnimationFrame(engine::Node* node, const std::string& frame);
bool setAnimationInterval(engine::Node* node, float seconds);
bool setAnimationLoop(engine::Node* node, bool loop);
bool runAnimationFrames(engine::Node* node, const std::string& frames, float seconds);
bool addAnimationPlist(engine::Node* node, const std::string& plist, const std::string& image);
bool setAnimationDelay(engine::Node* node, float seconds);

// List views.
engine::ui::ListView* newListView();

}  // namespace widget_kinds
