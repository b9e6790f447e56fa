// Text conversion between the UTF-8 the server keeps and the GBK its wire texts use
// (iconv). A character that cannot be converted becomes '?', so a conversion never
// fails and never grows without bound. Texts go into fixed fields through
// wire::copyTextField (GameLib/Platform/PFDefine/RecordIO.h).
#pragma once

#include <cstddef>
#include <string>

namespace server {

std::string utf8ToGbk(const std::string& utf8);
std::string gbkToUtf8(const std::string& gbk);

}  // namespace server
