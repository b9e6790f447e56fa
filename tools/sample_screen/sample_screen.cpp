// Writes a PNG of a composed sample screen, drawn offscreen at 1280x720: a background,
// a nine-slice panel with Chinese labels, sprites turned and scaled, radial and bar
// progress timers, a character-map label, a clipped strip and (when the UI widgets are
// built) buttons, a check box and a list view.
// Usage: sample_screen [output.png] (default sample_screen.png); run from the
// repository root so that assets/ is found (or set KIV_SOURCE_DIR).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/render/clipping_node.h"
#include "engine/render/label.h"
#include "engine/render/label_atlas.h"
#include "engine/render/layer_color.h"
#include "engine/render/progress_timer.h"
#include "engine/render/renderer.h"
#include "engine/render/scale9_sprite.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "engine/render/sprite.h"

#ifdef KIV_SAMPLE_WITH_UI
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/list_view.h"
#endif

namespace {

using namespace engine;

// Builds one scene from a set of independent helpers, renders a single frame of it offscreen and
// saves that frame as an image. Each helper creates its nodes and adds them to the scene, so the
// order of the calls in main is also the order in which they are added. Where a helper checks what
// create returned, a missing image leaves a gap in the picture instead of ending the program. The
// asset search path has to be set and the renderer made before the helpers run; after them come
// one director step, the drawing and the capture.
Label* addLabel(Node* parent, const std::string& text, float size, Vec2 at, Color4B color) {
  Label* label = Label::createWithSystemFont(text, "Helvetica", size);
  label->setTextColor(color);
  label->setPosition(at);
  parent->addChild(label);
  return label;
}

void addPanel(Scene* scene) {
  Scale9Sprite* panel = Scale9Sprite::create("public/panel_bg.png");
  if (!panel) return;
  // The stretchable middle starts 24 pixels in from the left and top and is 48 wide and high; the
  // borders around it keep their size when the panel grows to 520x360.
  panel->setCapInsets(Rect(24, 24, 48, 48));
  panel->setPreferredSize(Size(520, 360));
  panel->setPosition(340, 380);
  scene->addChild(panel);
  // Label positions are relative to the panel: 260 is half its width of 520.
  addLabel(panel, "私人房间", 44, Vec2(260, 320), Color4B(255, 230, 120, 255))
      ->enableOutline(Color4B(90, 40, 0, 255), 2);
  Label* rules = addLabel(panel, "四人麻将 · 八局 · 带鸟\n房间号：123456", 28, Vec2(260, 220),
                          Color4B(110, 60, 20, 255));
  // A width of 440 gives the lines a box to be centred in and leaves 40 on either side of the
  // panel; a height of 0 sets no fixed height.
  rules->setDimensions(440, 0);
  rules->setHorizontalAlignment(TextHAlignment::CENTER);
  addLabel(panel, "Room cards: 12", 24, Vec2(260, 130), Color4B(40, 90, 160, 255));
}

void addSprites(Scene* scene) {
  const char* images[] = {"public/btn_yellow.png", "public/btn_blue.png", "public/check_on.png"};
  for (int i = 0; i < 5; ++i) {
    // Five sprites share three images, so the index wraps: 0, 1, 2, 0, 1. Position, angle and
    // scale grow with i, from x 720, 0 degrees and 0.6 to x 1160, 120 degrees and 1.4.
    Sprite* sprite = Sprite::create(images[i % 3]);
    if (!sprite) continue;
    sprite->setPosition(720.0f + i * 110, 600);
    sprite->setRotation(i * 30.0f);
    sprite->setScale(0.6f + 0.2f * i);
    scene->addChild(sprite);
  }
  if (Sprite* flipped = Sprite::create("public/btn_yellow.png")) {
    flipped->setPosition(720, 470);
    flipped->setFlippedX(true);
    flipped->setColor(Color3B(255, 160, 160));
    scene->addChild(flipped);
  }
}

void addProgress(Scene* scene) {
  // The background goes in before the bar at the same position, so that the bar is drawn over it.
  if (Sprite* bg = Sprite::create("public/progress_bg.png")) {
    bg->setPosition(340, 130);
    scene->addChild(bg);
  }
  if (Sprite* bar = Sprite::create("public/progress_bar.png")) {
    ProgressTimer* timer = ProgressTimer::create(bar);
    timer->setType(ProgressTimer::Type::BAR);
    // The midpoint at the left edge and a change rate of 1 across and 0 upwards make the bar fill
    // from left to right at full height.
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(65);
    timer->setPosition(340, 130);
    scene->addChild(timer);
  }
  if (Sprite* disc = Sprite::create("public/check_on.png")) {
    // No type is set here, so this timer relies on the default one, unlike the bar above. The
    // label below it is fixed text and has to be changed together with the percentage.
    ProgressTimer* radial = ProgressTimer::create(disc);
    radial->setPercentage(70);
    radial->setScale(1.5f);
    radial->setPosition(620, 130);
    scene->addChild(radial);
    addLabel(scene, "70%", 22, Vec2(620, 70), Color4B(255, 255, 255, 255));
  }
}

void addClippedStrip(Scene* scene) {
  ClippingNode* clipper = ClippingNode::create();
  // The stencil is a bare node with nothing but a size, so the visible window is 300x40 from the
  // clipper's origin.
  Node* stencil = Node::create();
  stencil->setContentSize(Size(300, 40));
  clipper->setStencil(stencil);
  clipper->setPosition(820, 60);
  Label* marquee = Label::createWithSystemFont("公告：欢迎来到麻将大厅，祝您游戏愉快！", "Helvetica", 28);
  marquee->setAnchorPoint(Vec2(0, 0));
  // Starting at -120 puts the beginning of the text outside the window, so the picture shows
  // clipping on the left.
  marquee->setPosition(-120, 4);
  clipper->addChild(marquee);
  // The strip behind the text is a sibling of the clipper, not its child, so it repeats the
  // position and size; change both together. It is added first to lie underneath.
  LayerColor* back = LayerColor::create(Color4B(0, 0, 0, 140), 300, 40);
  back->setPosition(820, 60);
  scene->addChild(back);
  scene->addChild(clipper);
}

void addAtlasDigits(Scene* scene) {
  // The shipped character map: 24x36 cells from "0".
  LabelAtlas* digits = LabelAtlas::create("9081726354", "public/num_atlas.png", 24, 36, '0');
  if (!digits) return;
  digits->setPosition(700, 300);
  scene->addChild(digits);
}

#ifdef KIV_SAMPLE_WITH_UI
void addWidgets(Scene* scene) {
  if (auto* button = ui::Button::create("public/btn_yellow.png", "public/btn_yellow_press.png")) {
    // Nine-slice mode is switched on before the size is set, so the button can take 200x70 without
    // stretching its corners. The second button keeps the size of its image.
    button->setScale9Enabled(true);
    button->setContentSize(Size(200, 70));
    button->setTitleText("创建房间");
    button->setTitleFontSize(30);
    button->setPosition(Vec2(840, 200));
    scene->addChild(button);
  }
  if (auto* button = ui::Button::create("public/btn_blue.png", "public/btn_blue_press.png")) {
    button->setTitleText("加入");
    button->setTitleFontSize(28);
    button->setPosition(Vec2(1040, 200));
    scene->addChild(button);
  }
  if (auto* check = ui::CheckBox::create("public/check_off.png", "public/check_on.png")) {
    check->setSelected(true);
    check->setPosition(Vec2(1160, 200));
    scene->addChild(check);
  }
  if (auto* list = ui::ListView::create()) {
    list->setContentSize(Size(180, 200));
    list->setItemsMargin(6);
    for (int i = 0; i < 5; ++i) {
      Label* item = Label::createWithSystemFont("战绩 " + std::to_string(i + 1), "Helvetica", 26);
      item->setAnchorPoint(Vec2(0, 0));
      list->pushBackCustomItem(item);
    }
    list->setPosition(Vec2(1080, 260));
    scene->addChild(list);
  }
}
#endif

}  // namespace

int main(int argc, char** argv) {
  std::string output = argc > 1 ? argv[1] : "sample_screen.png";
  const char* root = std::getenv("KIV_SOURCE_DIR");
  // With KIV_SOURCE_DIR set to /src this gives /src/assets/; without it, ./assets/ below the
  // current folder.
  std::string assets = std::string(root ? root : ".") + "/assets/";
  FileUtils::getInstance()->setSearchPaths({assets});

  auto renderer = std::make_unique<Renderer>(std::make_unique<SdlOffscreenBackend>(1280, 720));
  if (!renderer->backend().isReady()) {
    std::fprintf(stderr, "sample_screen: no offscreen surface\n");
    return 1;
  }
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  if (Sprite* background = Sprite::create("loginBg.png")) {
    background->setPosition(640, 360);
    Size s = background->getContentSize();
    // Width and height are scaled separately to fill the screen, even if that distorts the image:
    // 1024x768 gets 1.25 and 0.9375. The check keeps an empty size from causing a division by
    // zero.
    if (s.width > 0 && s.height > 0) background->setScale(1280 / s.width, 720 / s.height);
    // The negative order keeps the background behind the nodes added later with the default order.
    scene->addChild(background, -10);
  }
  addPanel(scene);
  addSprites(scene);
  addProgress(scene);
  addClippedStrip(scene);
  addAtlasDigits(scene);
#ifdef KIV_SAMPLE_WITH_UI
  addWidgets(scene);
#endif
  Director::getInstance()->step(1.0f / 60);
  renderer->drawFrame();
  if (!renderer->captureNow(output)) {
    std::fprintf(stderr, "sample_screen: cannot write %s\n", output.c_str());
    return 1;
  }
  std::printf("sample_screen: wrote %s\n", output.c_str());
  // Called while the renderer still exists, since that local is destroyed only when main returns.
  Director::resetForTests();
  return 0;
}
