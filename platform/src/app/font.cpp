// app::Font: fontconfig finds a face covering Korean, SDL_ttf opens and measures it.
#include "platform/app/font.h"

#include <future>
#include <map>
#include <mutex>
#include <utility>

#include "app/font_library.h"
#include "app/native_types.h"
#include "platform/sys/debug.h"
#include "platform/sys/text.h"

namespace plat::app {
namespace {

constexpr int kDotsPerInch = 96;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Characters every text may hold: Latin and the Hangul syllables' first,
// last and most common ones.
constexpr FcChar32 kMustCover[] = {'A', 'z', 0xAC00, 0xD55C, 0xAE00, 0xD7A3};

bool Covers(FcPattern* face) {
  const fonts::ConfigCalls& fc = fonts::Config();
  FcCharSet* charset = nullptr;
  if (fc.PatternGetCharSet(face, FC_CHARSET, 0, &charset) != FcResultMatch || charset == nullptr) return false;
  for (FcChar32 c : kMustCover) {
    if (fc.CharSetHasChar(charset, c) == FcFalse) return false;
  }
  return true;
}

FaceFile FileOf(FcPattern* face) {
  const fonts::ConfigCalls& fc = fonts::Config();
  FaceFile found;
  FcChar8* file = nullptr;
  int index = 0;
  if (fc.PatternGetString(face, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
    found.path = reinterpret_cast<const char*>(file);
  }
  if (fc.PatternGetInteger(face, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
  return found;
}

// The font libraries opened and fontconfig's configuration read, once: on a
// thread of its own when a program asks early, else by the first lookup.
class FaceConfiguration {
 public:
  static void Start() { Instance().Begin(std::launch::async); }
  // False when the libraries cannot be opened or fontconfig cannot start.
  static bool Ready() {
    Instance().Begin(std::launch::deferred);
    return Instance().read_.get();
  }

 private:
  static FaceConfiguration& Instance() {
    static FaceConfiguration configuration;
    return configuration;
  }
  void Begin(std::launch how) {
    std::call_once(begun_, [&] {
      read_ = std::async(how, [] { return fonts::Load(nullptr) && fonts::Config().Init() == FcTrue; }).share();
    });
  }

  std::once_flag begun_;
  std::shared_future<bool> read_;
};

// The named face when it covers the text, else the closest one that does;
// empty path when fontconfig knows none. The name alone must not win: a
// Latin-only face would draw Korean as nothing.
FaceFile LookUpFace(std::string_view face) {
  FaceFile found;
  if (!FaceConfiguration::Ready()) return found;
  const fonts::ConfigCalls& fc = fonts::Config();
  FcPattern* pattern = fc.PatternCreate();
  FcCharSet* wanted = fc.CharSetCreate();
  if (pattern != nullptr && wanted != nullptr) {
    for (FcChar32 c : kMustCover) fc.CharSetAddChar(wanted, c);
    const std::string family(face);
    if (!family.empty()) fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    fc.PatternAddCharSet(pattern, FC_CHARSET, wanted);
    fc.PatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ko"));
    fc.ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc.DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = fc.FontSort(nullptr, pattern, FcFalse, nullptr, &result);
    for (int n = 0; sorted != nullptr && n < sorted->nfont && found.path.empty(); ++n) {
      if (Covers(sorted->fonts[n])) found = FileOf(sorted->fonts[n]);
    }
    if (sorted != nullptr) fc.FontSetDestroy(sorted);
  }
  if (wanted != nullptr) fc.CharSetDestroy(wanted);
  if (pattern != nullptr) fc.PatternDestroy(pattern);
  return found;
}

}  // namespace

// Fonts live for the run: dialogs come and go, faces stay.
struct FontCache {
  std::mutex mutex;
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;

  static FontCache& Instance() {
    static auto* cache = new FontCache;
    return *cache;
  }

  static std::unique_ptr<Font> Open(std::string_view face, int points) {
    TTF_Font* handle = nullptr;
    FaceFile file;
    std::string why;
    if (fonts::Load(&why)) {
      file = Font::FindFile(face);
      if (file.path.empty()) {
        why = "fontconfig found none";
      } else {
        // Close-on-exec ("e"): the face stays open for the run and must not
        // reach the programs we start.
        handle = fonts::Faces().OpenFontIndexDPIRW(SDL_RWFromFile(file.path.c_str(), "rbe"), 1, points, file.index,
                                                   kDotsPerInch, kDotsPerInch);
        if (handle == nullptr) why = TTF_GetError();
      }
    }
    if (handle == nullptr) {
      sys::DebugOutput("no face for \"" + std::string(face) + "\", dialog text is not drawn: " + why + "\n");
    }
    return std::unique_ptr<Font>(new Font(file.path, file.index, AsNative(handle)));
  }
};

Font::Font(std::string file, long face_index, NativeFont* font)
    : file_(std::move(file)), face_index_(face_index), font_(font) {
  if (font_ == nullptr) return;
  fonts::Faces().SetFontHinting(Ttf(font_), TTF_HINTING_LIGHT);
  height_ = fonts::Faces().FontHeight(Ttf(font_));
  int letters_width = 0;
  if (fonts::Faces().SizeUTF8(Ttf(font_), kLetters, &letters_width, nullptr) == 0) {
    average_width_ = (letters_width / 26 + 1) / 2;
  }
}

Font::~Font() {
  if (font_ != nullptr) fonts::Faces().CloseFont(Ttf(font_));
}

FaceFile Font::FindFile(std::string_view face) {
  // Each lookup sorts every installed face; engine fonts made again on a
  // device reset ask for the same names.
  static std::mutex mutex;
  static auto* found = new std::map<std::string, FaceFile, std::less<>>;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = found->find(face);
  if (it == found->end()) it = found->emplace(std::string(face), LookUpFace(face)).first;
  return it->second;
}

void Font::PrepareLookups() { FaceConfiguration::Start(); }

const Font& Font::Get(std::string_view face, int points) {
  FontCache& cache = FontCache::Instance();
  std::lock_guard<std::mutex> lock(cache.mutex);
  auto key = std::make_pair(std::string(face), points);
  auto it = cache.fonts.find(key);
  if (it == cache.fonts.end()) it = cache.fonts.emplace(key, FontCache::Open(face, points)).first;
  return *it->second;
}

int Font::TextWidth(std::string_view cp949) const {
  if (cp949.empty()) return 0;
  if (font_ == nullptr) {
    size_t characters = 0;
    for (size_t p = 0; p < cp949.size(); p += sys::Cp949CharLength(cp949, p)) ++characters;
    return static_cast<int>(characters) * average_width_;
  }
  int width = 0;
  if (fonts::Faces().SizeUTF8(Ttf(font_), sys::Cp949ToUtf8(cp949).c_str(), &width, nullptr) != 0) return 0;
  return width;
}

std::vector<std::string> Font::WrapLines(std::string_view cp949, int width) const {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= cp949.size()) {
    size_t end = cp949.find('\n', start);
    if (end == std::string_view::npos) end = cp949.size();
    std::string_view paragraph = cp949.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    // Greedy: as many characters as fit, broken after the last blank if
    // any. Widths add up character by character, so a line costs one
    // measurement per character.
    while (true) {
      size_t fit = paragraph.size();
      size_t last_blank = std::string_view::npos;
      if (TextWidth(paragraph) > width) {
        fit = 0;
        int used = 0;
        for (size_t p = 0; p < paragraph.size();) {
          const size_t next = p + sys::Cp949CharLength(paragraph, p);
          used += TextWidth(paragraph.substr(p, next - p));
          if (used > width && fit > 0) break;
          if (paragraph[p] == ' ') last_blank = p;
          fit = next;
          p = next;
        }
      }
      if (fit >= paragraph.size()) {
        lines.emplace_back(paragraph);
        break;
      }
      size_t cut = last_blank != std::string_view::npos ? last_blank + 1 : fit;
      if (paragraph[fit] == ' ') cut = fit;  // the line ends right at a blank
      std::string_view line = paragraph.substr(0, cut);
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      lines.emplace_back(line);
      paragraph.remove_prefix(cut);
      while (!paragraph.empty() && paragraph.front() == ' ') paragraph.remove_prefix(1);
      if (paragraph.empty()) break;
    }
    if (end >= cp949.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace plat::app
