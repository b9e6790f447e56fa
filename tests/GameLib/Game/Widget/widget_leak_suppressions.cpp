// The skin and action records live for the process by design (the widget manager and
// the action store are never torn down), so the sanitizer build does not count them as
// leaks of the widgets under test.
extern "C" const char* __lsan_default_suppressions() { return "leak:createYarlActionInfo\n"; }
