// Head images: downloads players' pictures from their URLs, keeps each as a PNG file
// in the writable folder and shows it in a sprite.
//   entry (ImagicDownInfo): a download waiting for its answer, with the sprite that
//     will show it (and a menu node, which is only kept), the file path, its age and
//     the keep-size flag. Entries for the same file share one download.
//   age: frame time since the entry was made; after 20 s an entry is dropped.
// Answers are queued by the download callback and handled one per frame by upTime,
// which the scheduler runs every frame. Sprites are shown through a replaceable
// function (by default: set the sprite's image and, with keep size, keep its
// displayed size). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "engine/core/ref.h"
#include "engine/net/http_client.h"

namespace engine {
class Node;
class Sprite;
class Menu;
}  // namespace engine

struct ImagicDownInfo {
  engine::Sprite* pSprite = nullptr;  // retained
  engine::Menu* pMenu = nullptr;      // retained
  engine::HttpRequest* pRequest = nullptr;  // null when an earlier entry's download serves it
  std::string kUrl;
  std::string kImagicName;  // full path of the PNG file
  float fActTime = 0.0f;
  bool bSameSize = false;
};

class ImagicDownManager : public DuboSingleton<ImagicDownManager> {
 public:
  using ShowImage = std::function<void(engine::Sprite*, const std::string& path, bool keepSize)>;
  static constexpr float kMaxWaitSeconds = 20.0f;

  ImagicDownManager();
  ~ImagicDownManager();

  // The head image of a user: "/0" in the URL becomes "/132" (the larger picture);
  // the file is named after the user id and the URL's byte sum.
  void addDown(engine::Node* node, const std::string& url, int userId, bool keepSize);
  void addDown(engine::Node* node, const std::string& url, const std::string& fileName, bool keepSize);
  void GetImagic(engine::HttpClient* client, engine::HttpResponse* response);
  void upTime(float dt);

  // "<user id>Idex<sum of the URL's bytes>".
  static std::string headImageName(const std::string& url, int userId);
  // The URL with its last "/0" replaced by "/132".
  static std::string largeHeadUrl(const std::string& url);
  static void setShowImage(ShowImage show);

  const std::vector<ImagicDownInfo>& waiting() const { return m_kImagicDownList; }
  size_t answersWaiting() const { return m_pResponses.size(); }

 private:
  void OnImagic();
  void finish(ImagicDownInfo& info);

  std::vector<ImagicDownInfo> m_kImagicDownList;
  std::vector<engine::HttpResponse*> m_pResponses;  // retained
};
