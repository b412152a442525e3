#pragma once
// SDL_ttf and fontconfig, opened when text is first looked up, measured or
// drawn rather than when a program starts: they bring a dozen libraries of
// their own (FreeType, HarfBuzz, GLib and theirs), which a program that
// draws no text never needs.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace plat::app::fonts {

// Each call's name without its "TTF_" prefix.
#define OSTRAVEL_TTF_CALLS(X) \
  X(WasInit)                  \
  X(Init)                     \
  X(OpenFontIndexDPIRW)       \
  X(SetFontSizeDPI)           \
  X(CloseFont)                \
  X(FontHeight)               \
  X(SetFontStyle)             \
  X(SetFontHinting)           \
  X(SizeUTF8)                 \
  X(RenderUTF8_Blended)

// Each call's name without its "Fc" prefix.
#define OSTRAVEL_FONTCONFIG_CALLS(X) \
  X(Init)                            \
  X(PatternCreate)                   \
  X(PatternDestroy)                  \
  X(PatternAddString)                \
  X(PatternAddCharSet)               \
  X(PatternGetString)                \
  X(PatternGetInteger)               \
  X(PatternGetCharSet)               \
  X(CharSetCreate)                   \
  X(CharSetDestroy)                  \
  X(CharSetAddChar)                  \
  X(CharSetHasChar)                  \
  X(ConfigSubstitute)                \
  X(DefaultSubstitute)               \
  X(FontSort)                        \
  X(FontSetDestroy)

struct FaceCalls {
#define OSTRAVEL_TTF_MEMBER(name) decltype(&::TTF_##name) name = nullptr;
  OSTRAVEL_TTF_CALLS(OSTRAVEL_TTF_MEMBER)
#undef OSTRAVEL_TTF_MEMBER
};

struct ConfigCalls {
#define OSTRAVEL_FONTCONFIG_MEMBER(name) decltype(&::Fc##name) name = nullptr;
  OSTRAVEL_FONTCONFIG_CALLS(OSTRAVEL_FONTCONFIG_MEMBER)
#undef OSTRAVEL_FONTCONFIG_MEMBER
};

// Opens both libraries and starts SDL_ttf on the first call, from any
// thread, and keeps them for the process; false, with why in `error`, when
// a library or one of its calls is missing or SDL_ttf does not start.
bool Load(std::string* error);

// The loaded calls: only once Load has answered true.
const FaceCalls& Faces();
const ConfigCalls& Config();

}  // namespace plat::app::fonts
