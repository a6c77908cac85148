// Code paths chosen at run time by the processor's instruction sets, the
// same way in every module: a module's AVX2 path is a source file of its
// own (NAME_avx2.cc) whose code lies between COLOURPF_AVX2_BEGIN and
// COLOURPF_AVX2_END, so that all of it, and nothing else, is built for AVX2
// (and not for FMA: every product is rounded before it is added). The code
// there has internal linkage but for the path's entry, which the module
// calls only where cpu_runs_avx2(), from whichever thread runs the work.
#ifndef COLOURPF_CPU_PATHS_H
#define COLOURPF_CPU_PATHS_H

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(COLOURPF_BASELINE_ONLY)
#define COLOURPF_AVX2_PATHS 1

// True when the processor and the operating system run AVX2 code.
inline bool cpu_runs_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

#if defined(__clang__)
#define COLOURPF_AVX2_BEGIN \
  _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define COLOURPF_AVX2_END _Pragma("clang attribute pop")
#else
#define COLOURPF_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define COLOURPF_AVX2_END _Pragma("GCC pop_options")
#endif

#else
inline bool cpu_runs_avx2() { return false; }
#endif

#endif
