// ResGen: draws the pictures a list describes and writes them as a C++ source
// that adds them to the program's resources at start-up.
//   ResGen <picture list> <output .cpp>
#include <cstdio>
#include <string>
#include <vector>

#include "picture_painter.h"
#include "picture_list.h"
#include "platform/sys/file.h"

namespace {

bool IsNumber(const std::string& id) {
  return !id.empty() && id.size() <= 9 && id.find_first_not_of("0123456789") == std::string::npos;
}

std::string CppString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string SourceFor(const std::vector<resgen::PictureDesc>& pictures, const std::vector<std::vector<uint8_t>>& bmps,
                      const std::string& list_name) {
  std::string out = "// Written by ResGen from " + list_name + "; do not edit.\n";
  out += "#include \"platform/app/resources.h\"\n\nnamespace {\n\n";
  for (size_t i = 0; i < bmps.size(); ++i) {
    out += "const unsigned char kPicture" + std::to_string(i) + "[] = {";
    for (size_t b = 0; b < bmps[i].size(); ++b) {
      out += (b % 24 == 0 ? "\n   " : "") + std::string(" ") + std::to_string(bmps[i][b]) + ",";
    }
    out += "\n};\n\n";
  }
  out += "struct AddPictures {\n  AddPictures() {\n";
  for (size_t i = 0; i < pictures.size(); ++i) {
    const std::string id = IsNumber(pictures[i].id) ? pictures[i].id : CppString(pictures[i].id);
    out += "    plat::app::AddBitmapResource(plat::app::ResourceId(" + id + "), kPicture" + std::to_string(i) +
           ", sizeof kPicture" + std::to_string(i) + ");\n";
  }
  out += "  }\n};\nconst AddPictures kAddPictures;\n\n}  // namespace\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ResGen <picture list> <output .cpp>\n");
    return 2;
  }
  std::string text;
  if (!plat::sys::ReadWholeFile(argv[1], &text)) {
    std::fprintf(stderr, "ResGen: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<resgen::PictureDesc> pictures;
  std::string error;
  if (!resgen::ParsePictureList(text, &pictures, &error)) {
    std::fprintf(stderr, "ResGen: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::vector<std::vector<uint8_t>> bmps;
  for (const resgen::PictureDesc& picture : pictures) {
    bmps.push_back(resgen::PaintPicture(picture).ToBmpBytes());
    if (bmps.back().empty()) {
      std::fprintf(stderr, "ResGen: cannot draw picture %s\n", picture.id.c_str());
      return 1;
    }
  }
  const std::string source = SourceFor(pictures, bmps, argv[1]);
  if (!plat::sys::WriteWholeFile(argv[2], source.data(), source.size())) {
    std::fprintf(stderr, "ResGen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
