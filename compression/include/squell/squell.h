#pragma once
// Squell: turns single files into gzip ".pat" files and back for the patching
// step. Call InitDll once, then ZeltCompress or ZeltDecompress per file, then
// CloseDll.
//
// Every failure of ZeltCompress and ZeltDecompress is fatal: one line on the
// standard error stream (for a fixed text such as "failed fwrite", after a
// line naming the file), then the calling process ends with exit code 1.
// Only the final removal of the source reports through the answer.

#define SQUELL_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Loads the system's zlib and binds its gzip functions. 1 when bound; 0 (after
// a line on the standard error stream) when the library or a function is missing.
SQUELL_API int InitDll(void);

// Unloads zlib. Nonzero on success, 0 when it was not loaded.
SQUELL_API int CloseDll(void);

// Compresses `path` into `path` + ".pat" (one gzip stream, level 9), then
// removes `path`: 0 when removed, -1 when the removal failed.
SQUELL_API int ZeltCompress(const char* path);

// Restores a file from its ".pat" file and removes the ".pat" file: 0 when
// removed, -1 when the removal failed. `path` may name either file ("A.pat"
// or "A" both restore "A" from "A.pat").
SQUELL_API int ZeltDecompress(const char* path);

#ifdef __cplusplus
}
#endif
