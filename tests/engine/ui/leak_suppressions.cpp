// The sanitizer build reports the fonts the text rasteriser keeps open for the whole
// process (they are never closed at exit). Those allocations belong to SDL_ttf and
// harfbuzz, not to the widgets, so this test program does not count them as leaks.
// SDL is built without frame pointers: full unwinding lets the suppressions see the
// TTF_OpenFont frame above SDL's allocator.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

extern "C" const char* __lsan_default_suppressions() {
  return "leak:TTF_OpenFont\n"
         "leak:libSDL2_ttf\n"
         "leak:libharfbuzz\n"
         "leak:libfreetype\n";
}
