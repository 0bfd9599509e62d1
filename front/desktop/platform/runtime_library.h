#pragma once
// Client libraries loaded when first needed, not with the program: sound, printing and the
// Wayland query each bring start-up time and memory that a run without them should not pay.
#include <initializer_list>
#include <span>
#include <string>

namespace zelmora {

// A symbol to look up in a library and the pointer its address goes into: a function pointer,
// or a pointer to the library's data, of the symbol's own type.
struct LibrarySymbol {
  template <typename T>
  LibrarySymbol(const char* symbolName, T*& pointer)
      : name(symbolName),
        target(&pointer),
        store([](void* to, void* address) { *static_cast<T**>(to) = reinterpret_cast<T*>(address); }) {}

  const char* name;
  void* target;
  void (*store)(void* target, void* address);
};

// Every library's calls are kept alike: a struct of pointers, filled from a table of
// LibrarySymbol rows, one per pointer, by a load() that loads once and gives null without the
// library. Where the pointers are named and typed as the library's headers declare the symbols,
// a row names its symbol once, so its name and the pointer it fills cannot drift apart.
#define ZELMORA_LIBRARY_SYMBOL(calls, symbol) ::zelmora::LibrarySymbol(#symbol, (calls).symbol)

// Opens the first of `sonames` that loads and looks up every one of `symbols` in it: all or
// nothing. On success every pointer is set and the library stays loaded for the rest of the run.
// Otherwise no pointer is touched, the library is closed again, and `why` says what was missing.
bool loadRuntimeLibrary(std::initializer_list<const char*> sonames, std::span<const LibrarySymbol> symbols,
                        std::string* why = nullptr);

}  // namespace zelmora
