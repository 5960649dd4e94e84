/* Loaded with LD_PRELOAD into a windowed SDL program: notes the monotonic clock after every
 * SDL_RenderPresent and, at the first present after a SIGUSR1, the resident memory, its
 * anonymous part (what the program itself holds, not the pages of the libraries it maps) and
 * the heap in use. At exit it writes them to the file named by FANGCOIF_PRESENT_LOG:
 *   present NS          one line a present
 *   memory RSS_KB HEAP_BYTES ANON_KB
 *   end                 the last line, so a cut-off file is told from a whole one
 * The program's own code is untouched: the wrapper calls SDL's present and returns. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <malloc.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define MAX_PRESENTS (1 << 20)

static long long presents[MAX_PRESENTS];
static long count;
static volatile sig_atomic_t memoryAsked;
static long rssKb = -1;
static long anonKb = -1;
static long long heapBytes = -1;
static void (*realPresent)(void*);

static void askMemory(int signal) {
    (void)signal;
    memoryAsked = 1;
}

/* A line "NAME: N kB" of /proc/self/status, -1 where it is missing. */
static long statusKb(const char* name) {
    FILE* status = fopen("/proc/self/status", "r");
    char line[256];
    const size_t length = strlen(name);
    long kb = -1;
    if (!status) return -1;
    while (fgets(line, sizeof line, status)) {
        if (strncmp(line, name, length) == 0 && line[length] == ':') {
            kb = strtol(line + length + 1, NULL, 10);
            break;
        }
    }
    fclose(status);
    return kb;
}

/* The bytes the program's allocations hold: glibc's count, or the sanitizers' where their
 * allocator stands in for glibc's (their mallinfo2 is empty). */
static long long heapInUse(void) {
    size_t (*sanitizerBytes)(void);
    struct mallinfo2 heap;
    *(void**)&sanitizerBytes = dlsym(RTLD_DEFAULT, "__sanitizer_get_current_allocated_bytes");
    if (sanitizerBytes) return (long long)sanitizerBytes();
    heap = mallinfo2();
    return (long long)(heap.uordblks + heap.hblkhd);
}

__attribute__((constructor)) static void start(void) {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = askMemory;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, NULL);
}

void SDL_RenderPresent(void* renderer) {
    struct timespec now;
    if (!realPresent) *(void**)&realPresent = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (realPresent) realPresent(renderer);
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (count < MAX_PRESENTS)
        presents[count++] = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
    if (memoryAsked) {
        /* Sampled here, between frames, where the program holds what its next frame needs. */
        memoryAsked = 0;
        rssKb = statusKb("VmRSS");
        anonKb = statusKb("RssAnon");
        heapBytes = heapInUse();
    }
}

__attribute__((destructor)) static void finish(void) {
    const char* path = getenv("FANGCOIF_PRESENT_LOG");
    FILE* out;
    long i;
    int failed;
    if (!path || !*path) return;
    out = fopen(path, "w");
    if (!out) {
        fprintf(stderr, "present clock: cannot write %s\n", path);
        return;
    }
    for (i = 0; i < count; ++i) fprintf(out, "present %lld\n", presents[i]);
    if (rssKb >= 0) fprintf(out, "memory %ld %lld %ld\n", rssKb, heapBytes, anonKb);
    fprintf(out, "end\n");
    failed = ferror(out);
    if (fclose(out) != 0 || failed) fprintf(stderr, "present clock: cannot write %s\n", path);
}
