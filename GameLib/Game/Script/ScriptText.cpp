/*
 * Looks texts up in the script store and fills their placeholders.
 */
#include "GameLib/Game/Script/ScriptText.h"

#include "GameLib/Game/Script/ScriptData.h"

namespace utility {

std::string getScriptString(const std::string& key, bool required) {
  if (!required && !ScriptDataManager::haveValue<std::string>(key)) return "";
  return ScriptData<std::string>(key).Value();
}

std::string getScriptReplaceValueStr(const std::string& key, const std::string& a, const std::string& b,
                                     const std::string& c) {
  std::string text = getScriptString(key);
  for (const std::string* arg : {&a, &b, &c}) {
    // An empty argument uses up no placeholder. The text "#/#" with "3" and "5" becomes "3/#",
    // then "3/5".
    if (!arg->empty()) text = StringReplace(text, "#", *arg, false);
  }
  return text;
}

}  // namespace utility
