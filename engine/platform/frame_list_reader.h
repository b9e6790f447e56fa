// Reader of frame-list files: the named rectangles of one packed image.
//
//   <Frames>
//     <Frame Name="a.png" Rect="x y w h" Rotated="0" Offset="0 0" Original="w h"/>
//   </Frames>
//
// Rect: the frame as shown, in image pixels, y down from the image's top-left corner.
// Rotated "1" (or "true"): the frame is stored turned 90 degrees clockwise, so it
// covers h x w pixels of the image from (x, y). Offset: the shift of the frame's
// centre from the centre of the untrimmed image, in pixels (x right, y up); default
// "0 0". Original: the untrimmed size; default the Rect's size. Numbers are separated
// by one space. Other elements and attributes are ignored.
// An entry without a name, with a malformed or empty Rect, or (when the image size is
// known) reaching outside the image, is skipped with one error line.
// Depends on SAXParser.
#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

struct FrameListEntry {
  std::string name;
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size originalSize;
};

// Reads the list; imageWidth/imageHeight bound the rectangles when positive.
// False when the file is missing or malformed (entries read before an error are kept).
bool readFrameList(const std::string& listFile, int imageWidth, int imageHeight,
                   std::vector<FrameListEntry>& out);
bool readFrameListData(const std::string& data, const std::string& sourceName, int imageWidth,
                       int imageHeight, std::vector<FrameListEntry>& out);

}  // namespace engine
