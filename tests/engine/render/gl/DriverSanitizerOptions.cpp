// Sanitizer settings of the window test program, whose tests load the GL driver.
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer does not follow __tls_get_addr. The GL driver's thread-local block of the main
// thread lies in a heap block whose bounds this compiler's leak checker can misread, and scanning
// it then crashes the leak check at exit, or not, by where things happen to lie in memory.
// Untracked, the block is still scanned as heap, reached from the thread's own storage.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
