// The sanitizer build reports the fonts the text rasteriser keeps open for the whole
// process (they are never closed at exit). Those allocations belong to SDL_ttf and
// harfbuzz, not to the widgets, so this test program does not count them as leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:TTF_OpenFont\n"
         "leak:libSDL2_ttf\n"
         "leak:libharfbuzz\n"
         "leak:libfreetype\n";
}
