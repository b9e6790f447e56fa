// Script texts: fetching a text value by key and filling its "#" placeholders left
// to right with arguments of any printable type.
// Words: placeholder = a "#" in the text; each non-empty argument fills the first
// "#" still in the text, so a "#" inside an argument can be taken by the next one.
// Limits: main thread only. Depends on ScriptData and UtilityString.
#pragma once

#include <string>

#include "GameLib/Game/Script/UtilityString.h"

namespace utility {

// With `required` the missing key is reported (ScriptData); without, the empty
// text is returned silently.
std::string getScriptString(const std::string& key, bool required = true);

// The text of `key` with a, b, c (each when not empty) put into its placeholders.
std::string getScriptReplaceValueStr(const std::string& key, const std::string& a = "", const std::string& b = "",
                                     const std::string& c = "");

template <class A>
std::string getScriptReplaceValue(const std::string& key, const A& a) {
  return getScriptReplaceValueStr(key, toString(a));
}
template <class A, class B>
std::string getScriptReplaceValue(const std::string& key, const A& a, const B& b) {
  return getScriptReplaceValueStr(key, toString(a), toString(b));
}
template <class A, class B, class C>
std::string getScriptReplaceValue(const std::string& key, const A& a, const B& b, const C& c) {
  return getScriptReplaceValueStr(key, toString(a), toString(b), toString(c));
}

}  // namespace utility
