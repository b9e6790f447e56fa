// The texts a game room answers with (UTF-8 here, GBK on the wire).
#pragma once

namespace server {
namespace roomtexts {
// inline lets several source files include these definitions and share one variable for each. This
// text names account and password together, so the player is not told which was wrong.
inline const char* kWrongPassword = "帐号或密码错误";
inline const char* kWrongKind = "游戏类型不符";
inline const char* kLoggedOnElsewhere = "您的帐号在别处登录";
inline const char* kLogonFirst = "请先登录房间";
inline const char* kUnknownRequest = "无效的请求";
inline const char* kNoSeat = "没有空位，请稍后再试";
inline const char* kInGame = "游戏进行中，不能离开";
// Points the player to applying for a dismissal, where the text above only refuses to let them
// leave during a game.
inline const char* kRoomStarted = "房间已开始，请申请解散";
inline const char* kNotSeated = "您还没有入座";
inline const char* kTalkTooLong = "语音过长";
inline const char* kNotPrivateServer = "此服务器不能创建房间";
inline const char* kAlreadyInRoom = "您已在房间中";
inline const char* kBadPlayCount = "局数无效";
inline const char* kNoFreeTable = "没有空闲的桌子，请稍后再试";
inline const char* kNotEnoughCards = "房卡不足";
inline const char* kTryLater = "操作失败，请稍后再试";
inline const char* kNoRoomToRepeat = "没有可以再来一局的房间";
inline const char* kNoSuchRoom = "房间不存在";
inline const char* kRoomFull = "房间已满";
inline const char* kNotInRoom = "您不在房间中";
// Says that before the room starts only its owner can dismiss it.
inline const char* kOwnerOnly = "房间未开始，只有房主可以解散";
inline const char* kRoomDismissed = "房间已解散";
}  // namespace roomtexts
}  // namespace server
