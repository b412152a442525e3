#pragma once
// The public dialog headers hold SDL surfaces and SDL_ttf faces under opaque
// names, so that programs never see SDL; inside the platform they are SDL's
// types again.
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/app/bitmap.h"
#include "platform/app/canvas.h"
#include "platform/app/font.h"

namespace plat::app {

inline SDL_Surface* Sdl(NativeSurface* surface) { return reinterpret_cast<SDL_Surface*>(surface); }
inline NativeSurface* AsNative(SDL_Surface* surface) { return reinterpret_cast<NativeSurface*>(surface); }
inline TTF_Font* Ttf(NativeFont* font) { return reinterpret_cast<TTF_Font*>(font); }
inline NativeFont* AsNative(TTF_Font* font) { return reinterpret_cast<NativeFont*>(font); }

inline SDL_Surface* SurfaceOf(const Canvas& canvas) { return Sdl(canvas.Native()); }
inline SDL_Surface* SurfaceOf(const DialogBitmap& bitmap) { return Sdl(bitmap.Native()); }
inline TTF_Font* FaceOf(const Font& font) { return Ttf(font.Native()); }

}  // namespace plat::app
