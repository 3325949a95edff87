// The fuzz build's AddressSanitizer settings. Each input allocates and frees a few
// megabytes; the default 256 MB quarantine of freed memory then makes nearly every
// allocation touch fresh pages, and filling each new block with a pattern is a debugging
// aid, not a check. A 16 MB quarantine still outlasts one input, so a use after free
// within an input is still caught. Halves the time an input takes.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:max_malloc_fill_size=0";
}
