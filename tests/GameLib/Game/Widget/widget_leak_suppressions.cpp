// The sanitizer build reports the fonts the text rasteriser keeps open for the whole
// process, and the skin and action records that live for the process by design.
// Those are not leaks of the widgets under test.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:TTF_OpenFont\n"
         "leak:libSDL2_ttf\n"
         "leak:libharfbuzz\n"
         "leak:libfreetype\n"
         "leak:createYarlActionInfo\n";
}
