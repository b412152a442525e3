#pragma once
// Copying one file into a ".pat" gzip file and back. Neither removes its
// source; both answer the text that says why they failed (one line, or the
// file's name on a line before it), and leave no partial output behind.
#include <optional>
#include <string>

#include "zlib_api.h"

namespace squell {

using Failure = std::optional<std::string>;

// The two files of a restore, as the caller named them: "A.pat" and "A" both
// give the gzip file "A.pat" and the output "A". An output that cannot be
// written is reported under the name the caller gave.
struct RestoreNames {
  std::string gzip;
  std::string output;
  std::string given;
};
RestoreNames NamesForRestore(const std::string& path);

// Writes `path` + ".pat": one gzip stream at level 9 holding the whole file.
Failure CompressToPat(const ZlibApi& zlib, const std::string& path);

// Writes names.output from the gzip stream in names.gzip; a stream that is
// damaged or ends early restores nothing.
Failure RestoreFromPat(const ZlibApi& zlib, const RestoreNames& names);

}  // namespace squell
