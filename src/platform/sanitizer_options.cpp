// What the address and leak sanitizers of a checking build are told before the program starts.
//
// The sanitizer's runtime watches the thread storage of libraries loaded while the game runs, such as the GL driver's
// compiler, to have the leak checker read it. A block of it that malloc placed 16 bytes past the start of a page is
// taken for one with the header that old C libraries wrote there, and its bounds are read from the allocator's own
// bookkeeping instead: now and then, at exit, the leak checker scanned such a range of nonsense and crashed ("Tracer
// caught signal 11") after every test had passed. The C library of today allocates those blocks with malloc, so the
// leak checker finds them and what they point to without being told.
#ifdef __SANITIZE_ADDRESS__
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif
