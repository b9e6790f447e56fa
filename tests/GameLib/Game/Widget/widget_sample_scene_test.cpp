// The sample screen the assets ship: every widget of its scene file is built from its
// skin file, and pressing its buttons runs their bindings.
#include "widget_fixture.h"

TEST_F(WidgetFixture, TheSampleScreenBuildsAllItsWidgets) {
  engine::LogCapture log;
  WidgetSkinXMLparse("Script/KivWidgetSkin.xml");
  ASSERT_TRUE(WidgetScenceXMLparse("Script/SampleScence.xml", root).ok());
  step();
  for (const auto& line : log.lines()) ADD_FAILURE() << line.text;
  ASSERT_NE(find("Tip"), nullptr);
  EXPECT_FALSE(find("Tip")->isVisible());
  manager->ButtonAction(find("ButtonOk"), root, "Show", "Tip");
  EXPECT_TRUE(find("Tip")->isVisible());
}
