#pragma once
// The texts of the lines in the error logs of a folder (every file, in name
// order), without their time stamps.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "file_text.h"

namespace corvant::testing {

inline std::vector<std::string> LogLines(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> lines;
  for (const auto& file : files) {
    std::string text = ReadFileText(file.string());
    for (std::size_t end; (end = text.find("\r\n")) != std::string::npos; text.erase(0, end + 2)) {
      const std::size_t stamp = text.find(": ");
      lines.push_back(stamp < end ? text.substr(stamp + 2, end - stamp - 2) : text.substr(0, end));
    }
  }
  return lines;
}

inline std::size_t CountLines(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
}

// The lines that `sends` failed sends with this code and name write.
inline std::vector<std::string> SendErrorLines(std::size_t sends, int code, const std::string& name) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < sends; ++i) {
    lines.insert(lines.end(), {"Send Error.", "Error Num [" + std::to_string(code) + "]", name});
  }
  return lines;
}

}  // namespace corvant::testing
