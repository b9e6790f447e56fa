/*
 * Opens the first loadable library of a list and looks up symbols in it, keeping the loader's text
 * for the latest failure.
 */
#include "engine/platform/shared_library.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* why = dlerror();
    error_ = why ? why : std::string("cannot load ") + name;
  }
}

void* SharedLibrary::find(const char* symbol) {
  if (!handle_) return nullptr;
  // Clears any older error, so the dlerror() below speaks of this lookup.
  dlerror();
  void* found = dlsym(handle_, symbol);
  if (!found) {
    const char* why = dlerror();
    error_ = why ? why : std::string("missing symbol ") + symbol;
  }
  return found;
}

}  // namespace engine
