// One way for the front end to load a library at run time and take every call it needs at once.
#include "front/desktop/platform/runtime_library.h"

#include <dlfcn.h>

#include <vector>

namespace zelmora {

bool loadRuntimeLibrary(std::initializer_list<const char*> sonames, std::span<const LibrarySymbol> symbols,
                        std::string* why) {
  std::string failures;
  const auto note = [&failures](const std::string& text) {
    if (!failures.empty()) failures += "; ";
    failures += text;
  };
  for (const char* soname : sonames) {
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* error = dlerror();
      note(error != nullptr ? error : std::string(soname) + ": lässt sich nicht öffnen");
      continue;
    }
    // Every address first: a library that lacks one call is as good as none.
    std::vector<void*> addresses;
    addresses.reserve(symbols.size());
    std::string missing;
    int missingCount = 0;
    for (const LibrarySymbol& symbol : symbols) {
      addresses.push_back(dlsym(library, symbol.name));
      if (addresses.back() != nullptr) continue;
      missing += (missing.empty() ? " " : ", ") + std::string(symbol.name);
      ++missingCount;
    }
    if (missingCount > 0) {
      note("in " + std::string(soname) + (missingCount == 1 ? " fehlt" : " fehlen") + missing);
      dlclose(library);
      continue;
    }
    for (std::size_t i = 0; i < symbols.size(); ++i) symbols[i].store(symbols[i].target, addresses[i]);
    if (why) why->clear();
    return true;
  }
  if (why) *why = sonames.size() == 0 ? std::string("keine Bibliothek genannt") : failures;
  return false;
}

}  // namespace zelmora
