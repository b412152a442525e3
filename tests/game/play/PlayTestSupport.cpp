#include "PlayTestSupport.h"

#include <filesystem>

#include "UiTestSupport.h"

bool LoadLayoutText(Interface& ui, const std::string& name, const std::string& source) {
  WriteBytesTo("Rc/Interface/" + name, BytesOf(LayoutOf(source)));
  return ui.Load("/Rc/Interface/" + name);
}

void CopyDemoData(std::initializer_list<const char*> paths) {
  for (const char* path : paths) {
    const std::filesystem::path from = std::filesystem::path(OSTRAVEL_DIST_DIR) / path;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::copy(from, path,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
}
