/*
 * Fetches pictures over HTTP and passes each one through a file on disk to the sprites waiting for
 * it. addDown shows a file already on disk at once; otherwise it adds a waiting entry and, for the
 * first entry of that file, starts a download. GetImagic only queues the answer, and upTime later
 * decodes, saves and shows it through OnImagic. Answers find their entries by URL, while entries
 * share a download by file path. Nodes and responses are retained while they wait, so each way out
 * of the two lists must release them.
 */
#include "GameLib/GameNet/ImagicDownManager.h"

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/GameNet/MCWebReq.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/image_codec.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/menu.h"
#include "engine/render/sprite.h"

namespace {

const char* kTag = "ImagicDownManager";
const char* kScheduleKey = "ImagicDownManager::upTime";

// Sets the sprite's image; with keep size the displayed size stays what it was.
void defaultShowImage(engine::Sprite* sprite, const std::string& path, bool keepSize) {
  if (!sprite) return;
  // The displayed size is taken before the texture changes. A sprite 100 wide at scale 1.5 shows
  // 150, so with keep size a new picture 300 wide gets scale 0.5.
  engine::Size before = sprite->getContentSize();
  before.width *= sprite->getScaleX();
  before.height *= sprite->getScaleY();
  if (!sprite->setTexture(path)) {
    engine::logError(kTag, "cannot load image %s", path.c_str());
    return;
  }
  engine::Size now = sprite->getContentSize();
  // An empty picture leaves the scale alone, as the division below needs a size above zero.
  if (keepSize && now.width > 0 && now.height > 0) {
    sprite->setScaleX(before.width / now.width);
    sprite->setScaleY(before.height / now.height);
  }
}

ImagicDownManager::ShowImage& showSlot() {
  static ImagicDownManager::ShowImage show = defaultShowImage;
  return show;
}

// Undoes the retains made in addDown. The pointers are cleared so that a second call on the same
// entry releases nothing twice.
void releaseNodes(ImagicDownInfo& info) {
  if (info.pSprite) info.pSprite->release();
  if (info.pMenu) info.pMenu->release();
  info.pSprite = nullptr;
  info.pMenu = nullptr;
}

}  // namespace

// An empty function restores the default, so the slot can be called without a check.
void ImagicDownManager::setShowImage(ShowImage show) { showSlot() = show ? std::move(show) : defaultShowImage; }

ImagicDownManager::ImagicDownManager() {
  engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { upTime(dt); }, this, 0.0f, false,
                                                            kScheduleKey);
}

ImagicDownManager::~ImagicDownManager() {
  // The scheduled function captures this object, so it goes before the lists are released.
  engine::Director::getInstance()->getScheduler()->unschedule(kScheduleKey, this);
  for (ImagicDownInfo& info : m_kImagicDownList) releaseNodes(info);
  for (engine::HttpResponse* response : m_pResponses) response->release();
}

std::string ImagicDownManager::headImageName(const std::string& url, int userId) {
  unsigned long sum = 0;
  // Bytes are summed as unsigned, so those above 127 add to the sum. For "ab" and user 7 the sum
  // is 97 + 98 = 195 and the name is "7Idex195".
  for (unsigned char c : url) sum += c;
  return utility::toString(userId, "Idex", sum);
}

std::string ImagicDownManager::largeHeadUrl(const std::string& url) {
  size_t last = std::string::npos;
  for (size_t at = url.find("/0"); at != std::string::npos; at = url.find("/0", at + 4)) last = at;
  if (last == std::string::npos) return url;
  return url.substr(0, last) + "/132" + url.substr(last + 2);
}

void ImagicDownManager::addDown(engine::Node* node, const std::string& url, int userId, bool keepSize) {
  // The name comes from the URL as given, before the larger size is put in, so the file name
  // doesn't depend on that replacement.
  std::string name = headImageName(url, userId);
  addDown(node, largeHeadUrl(url), name, keepSize);
}

void ImagicDownManager::addDown(engine::Node* node, const std::string& url, const std::string& fileName,
                                bool keepSize) {
  if (url.empty()) return;
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  auto* menu = dynamic_cast<engine::Menu*>(node);
  if (!sprite && !menu) {
    KIV_ASSERT_FAIL("head image for a node that is neither a sprite nor a menu");
    return;
  }
  const std::string path = engine::FileUtils::getInstance()->getWritablePath() + fileName + ".png";
  // A file that exists but can't be loaded as a texture falls through and is downloaded again.
  if (engine::FileUtils::getInstance()->isFileExist(path) && engine::TextureCache::getInstance()->addImage(path)) {
    if (sprite) showSlot()(sprite, path, keepSize);
    return;
  }
  bool shared = false;
  for (const ImagicDownInfo& info : m_kImagicDownList) {
    if (info.kImagicName != path) continue;
    // This sprite already waits for this file; a second entry would only show the same picture
    // twice.
    if (info.pSprite == sprite) return;
    shared = true;
  }
  ImagicDownInfo info;
  info.pSprite = sprite;
  info.pMenu = menu;
  // The node may leave the scene before the answer comes; the retain keeps the pointer valid until
  // releaseNodes.
  if (sprite) sprite->retain();
  if (menu) menu->retain();
  info.kUrl = url;
  info.kImagicName = path;
  info.bSameSize = keepSize;
  if (!shared) {
    info.pRequest = MCWebReq::instance().getFileEx(
        url, [this](engine::HttpClient* c, engine::HttpResponse* r) { GetImagic(c, r); });
  }
  m_kImagicDownList.push_back(info);
}

void ImagicDownManager::GetImagic(engine::HttpClient*, engine::HttpResponse* response) {
  if (!response) return;
  // The response is used in a later frame, after this callback has returned. OnImagic or the
  // destructor gives the reference back.
  response->retain();
  m_pResponses.push_back(response);
}

void ImagicDownManager::upTime(float dt) {
  // Runs before the ageing, so an answer at the head of the queue still reaches entries that would
  // expire in this same frame.
  OnImagic();
  for (auto it = m_kImagicDownList.begin(); it != m_kImagicDownList.end();) {
    it->fActTime += dt;
    if (it->fActTime > kMaxWaitSeconds) {
      releaseNodes(*it);
      it = m_kImagicDownList.erase(it);
    } else {
      ++it;
    }
  }
}

void ImagicDownManager::OnImagic() {
  if (m_pResponses.empty()) return;
  engine::HttpResponse* response = m_pResponses.front();
  m_pResponses.erase(m_pResponses.begin());
  const std::string url = response->getHttpRequest() ? response->getHttpRequest()->getUrl() : "";
  std::string path;
  for (const ImagicDownInfo& info : m_kImagicDownList) {
    // An empty URL is found in every string, so it would match the first entry; the check on url
    // further down keeps such an answer from finishing anything.
    if (info.kUrl.find(url) != std::string::npos) {
      path = info.kImagicName;
      break;
    }
  }
  // A failed download counts as an empty answer: the sprites stay as they were.
  static const std::vector<char> kNothing;
  // Entries of a failed answer aren't finished here; they stay in the list until upTime ages them
  // out.
  const std::vector<char>& body = response->isSucceed() ? response->body() : kNothing;
  if (!body.empty() && !url.empty()) {
    engine::DecodedImage image;
    std::string error;
    if (!path.empty() &&
        engine::decodeImage(reinterpret_cast<const uint8_t*>(body.data()), body.size(), image, error)) {
      if (!engine::savePng(path, image.width, image.height, image.rgba))
        engine::logError(kTag, "cannot save head image %s", path.c_str());
      // Drops a texture held under this path, so that an earlier picture can't stand in for the
      // file just written.
      engine::TextureCache::getInstance()->removeTextureForKey(path);
    } else if (!path.empty()) {
      engine::logError(kTag, "head image answer is not an image: %s", error.c_str());
    }
    for (auto it = m_kImagicDownList.begin(); it != m_kImagicDownList.end();) {
      if (it->kUrl.find(url) == std::string::npos) {
        ++it;
        continue;
      }
      // Reached even when the body was no image, so the entry ends now instead of waiting for its
      // age limit.
      finish(*it);
      it = m_kImagicDownList.erase(it);
    }
  }
  response->release();
}

void ImagicDownManager::finish(ImagicDownInfo& info) {
  // Shown before the release, which may give up the last reference to the sprite.
  if (info.pSprite) showSlot()(info.pSprite, info.kImagicName, info.bSameSize);
  releaseNodes(info);
}
