// Feeds random bytes to the skin reader and then, as a scene file, to the scene
// reader over a few registered skins. Neither may crash or read past the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/Game/Widget/WidgetSkinXMLparse.h"
#include "GameLib/Game/Widget/YarlActionInfo.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace {

const char kSkins[] = R"(<S>
  <WidgetImagic Name="Error" TextureInfo="public/white.png"/>
  <WidgetNode Name="Box"><WidgetTxt Name="Label" ShowTxt="a"/></WidgetNode>
  <WidgetButton Name="Btn" NomalTexture="public/btn_blue.png" PressTexture="AutoPress"/>
</S>)";

void registerSkins() {
  WidgetManager::Instance()->clearWidgetSkin();
  WidgetSkinXMLparse(kSkins, sizeof(kSkins) - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogToStderr(false);
  registerSkins();
  const char* text = reinterpret_cast<const char*>(data);
  WidgetSkinXMLparse skin(text, size);
  {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    WidgetScenceXMLparse scene(text, size, root.get());
    root->removeAllChildren();
  }
  engine::AutoreleasePool::instance().drain();
  // Nothing made from this input is alive now: let go of its skins and action records,
  // which the process otherwise keeps for ever.
  WidgetManager::Instance()->clearWidgetSkin();
  releaseYarlActionRecords();
  return 0;
}
