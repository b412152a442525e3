// LookGen <dist folder> <text folder>
//
// Writes the demo looks of the player figure: every piece picture at full
// and half size under <dist folder>/Rc/Ch/Look, and the plain texture
// description PC.td.txt under <text folder> (scrambled by EtxPack
// afterwards, as every description the engine reads).
#include <cstdio>
#include <string>

#include "DemoLooks.h"
#include "ImageWriters.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: LookGen <dist folder> <text folder>\n");
    return 2;
  }
  const std::string dist = argv[1];
  const std::string text = argv[2];
  bool ok = true;
  const auto write = [&ok](const std::string& path, const imagewrite::Bytes& bytes) {
    if (imagewrite::WriteFile(path, bytes)) return;
    std::fprintf(stderr, "LookGen: cannot write %s\n", path.c_str());
    ok = false;
  };
  for (const lookgen::Piece& piece : lookgen::Pieces()) {
    for (bool half : {false, true}) {
      write(dist + lookgen::PictureFile(piece, half), imagewrite::Bmp(lookgen::PiecePicture(piece, half)));
    }
  }
  const std::string td = lookgen::Description().Text();
  write(text + "/PC.td.txt", imagewrite::Bytes(td.begin(), td.end()));
  return ok ? 0 : 1;
}
