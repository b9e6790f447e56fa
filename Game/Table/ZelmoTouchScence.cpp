/*
 * Filters touches for the table scene: each handler asks forwards first and passes the event on
 * only if it agrees. The scene is stored before init runs, and a layer whose init fails is
 * deleted.
 */
#include "Game/Table/ZelmoTouchScence.h"

#include "Game/Table/ZelmoGameScence.h"

ZelmoTouchScence* ZelmoTouchScence::create(ZelmoGameScence* pScence) {
  auto* layer = new ZelmoTouchScence();
  layer->m_pScence = pScence;
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  return engine::autorelease(layer);
}

bool ZelmoTouchScence::init() {
  if (!engine::Layer::init()) return false;
  setTouchMode(TouchMode::OneByOne);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

// Asked afresh for each event, so hiding the layer during a touch also keeps its later moves and
// end from the scene.
bool ZelmoTouchScence::forwards(engine::Touch* touch) const {
  return m_pScence && touch && touch->getId() == 0 && isVisibleInTree();
}

bool ZelmoTouchScence::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!forwards(touch)) return false;
  return m_pScence->ccTouchBegan(touch->getLocation());
}

void ZelmoTouchScence::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (forwards(touch)) m_pScence->ccTouchMoved(touch->getDelta());
}

void ZelmoTouchScence::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (forwards(touch)) m_pScence->ccTouchEnded(touch->getLocation());
}
