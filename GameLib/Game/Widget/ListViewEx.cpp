/*
 * Supplies the create function, which goes through the engine's shared createWith helper.
 */
#include "GameLib/Game/Widget/ListViewEx.h"

ListViewEx* ListViewEx::create() { return engine::createWith<ListViewEx>(); }
