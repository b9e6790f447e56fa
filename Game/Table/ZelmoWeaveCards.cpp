/*
 * Turns a meld kind and a claimed card into card lists by adding offsets from one table.
 * shownCards and takenCards read the same row, found by shapeOf. A kind without a row returns
 * false and leaves the output untouched.
 */
#include "Game/Table/ZelmoWeaveCards.h"

namespace {
struct WeaveShape {
  dword kind;
  int shown[3];  // offsets from the claimed card
  // The claimed card itself is not counted: kind 0x04 on 7 shows 5, 6, 7 and takes 6, 5.
  int taken[2];
};

const WeaveShape kShapes[] = {
    {0x08, {0, 0, 0}, {0, 0}},
    {0x01, {0, 1, 2}, {1, 2}},
    {0x02, {-1, 0, 1}, {-1, 1}},
    {0x04, {-2, -1, 0}, {-1, -2}},
    {0x100, {1, 0, 3}, {1, 3}},
    {0x200, {-1, 0, 2}, {-1, 2}},
    {0x400, {-3, 0, -2}, {-3, -2}},
    {0x800, {2, 0, 3}, {2, 3}},
    {0x1000, {-2, 0, 1}, {-2, 1}},
    {0x2000, {-3, 0, -1}, {-3, -1}},
};

const WeaveShape* shapeOf(dword kind) {
  for (const WeaveShape& shape : kShapes) {
    if (shape.kind == kind) return &shape;
  }
  return nullptr;
}
}  // namespace

namespace ZelmoWeaveCards {

bool shownCards(dword kind, int c, int out[3]) {
  const WeaveShape* shape = shapeOf(kind);
  if (!shape) return false;
  // A negative c goes out unshifted in all three places; otherwise -1 with kind 0x01 would give
  // -1, 0, 1 and look partly like real cards.
  for (int i = 0; i < 3; i++) out[i] = c < 0 ? c : c + shape->shown[i];
  return true;
}

bool takenCards(dword kind, int c, int out[2]) {
  const WeaveShape* shape = shapeOf(kind);
  if (!shape) return false;
  for (int i = 0; i < 2; i++) out[i] = c + shape->taken[i];
  return true;
}

}  // namespace ZelmoWeaveCards
