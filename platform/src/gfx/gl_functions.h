/*
 * Lists the OpenGL entry points the device calls, as two X-macro tables, and gives them a home as
 * function-pointer members of GlFunctions. The required table gives each entry's name without the
 * "gl" prefix, its return type and its parenthesised parameters. The optional table adds the
 * extension string that must be reported before the pointer is filled. Load runs once a context
 * has been made current, as the driver's probe does right after SDL_GL_CreateContext. It fills the
 * required pointers in table order, then rejects a GL_VERSION whose major number is below 3, then
 * fills each optional pointer only where its extension is reported.
 */
#pragma once
// The OpenGL entry points the device uses, looked up through SDL once a
// context is current, so the library needs no link-time GL and a missing
// function is a clear error instead of a crash.
#include <SDL.h>
#include <SDL_opengl.h>

#include <string>

namespace plat::gfx::detail {

// name, return type, parameters
#define OSTRAVEL_GL_FUNCTIONS(X)                                                                       \
  X(GetString, const GLubyte*, (GLenum))                                                               \
  X(GetIntegerv, void, (GLenum, GLint*))                                                               \
  X(GetError, GLenum, (void))                                                                          \
  X(Enable, void, (GLenum))                                                                            \
  X(Disable, void, (GLenum))                                                                           \
  X(BlendFunc, void, (GLenum, GLenum))                                                                 \
  X(AlphaFunc, void, (GLenum, GLclampf))                                                               \
  X(DepthFunc, void, (GLenum))                                                                         \
  X(DepthMask, void, (GLboolean))                                                                      \
  X(ColorMask, void, (GLboolean, GLboolean, GLboolean, GLboolean))                                     \
  X(CullFace, void, (GLenum))                                                                          \
  X(FrontFace, void, (GLenum))                                                                         \
  X(PolygonMode, void, (GLenum, GLenum))                                                               \
  X(ShadeModel, void, (GLenum))                                                                        \
  X(ProvokingVertex, void, (GLenum))                                                                   \
  X(Fogi, void, (GLenum, GLint))                                                                       \
  X(Fogf, void, (GLenum, GLfloat))                                                                     \
  X(Fogfv, void, (GLenum, const GLfloat*))                                                             \
  X(LightModelfv, void, (GLenum, const GLfloat*))                                                      \
  X(Materialfv, void, (GLenum, GLenum, const GLfloat*))                                                \
  X(ColorMaterial, void, (GLenum, GLenum))                                                             \
  X(Color4f, void, (GLfloat, GLfloat, GLfloat, GLfloat))                                               \
  X(Normal3f, void, (GLfloat, GLfloat, GLfloat))                                                       \
  X(PointSize, void, (GLfloat))                                                                        \
  X(Viewport, void, (GLint, GLint, GLsizei, GLsizei))                                                  \
  X(DepthRange, void, (GLclampd, GLclampd))                                                            \
  X(Scissor, void, (GLint, GLint, GLsizei, GLsizei))                                                   \
  X(ClearColor, void, (GLclampf, GLclampf, GLclampf, GLclampf))                                        \
  X(ClearDepth, void, (GLclampd))                                                                      \
  X(ClearStencil, void, (GLint))                                                                       \
  X(Clear, void, (GLbitfield))                                                                         \
  X(MatrixMode, void, (GLenum))                                                                        \
  X(LoadMatrixf, void, (const GLfloat*))                                                               \
  X(LoadIdentity, void, (void))                                                                        \
  X(EnableClientState, void, (GLenum))                                                                 \
  X(DisableClientState, void, (GLenum))                                                                \
  X(VertexPointer, void, (GLint, GLenum, GLsizei, const void*))                                        \
  X(ColorPointer, void, (GLint, GLenum, GLsizei, const void*))                                         \
  X(TexCoordPointer, void, (GLint, GLenum, GLsizei, const void*))                                      \
  X(NormalPointer, void, (GLenum, GLsizei, const void*))                                               \
  X(FogCoordPointer, void, (GLenum, GLsizei, const void*))                                             \
  X(GenBuffers, void, (GLsizei, GLuint*))                                                              \
  X(DeleteBuffers, void, (GLsizei, const GLuint*))                                                     \
  X(BindBuffer, void, (GLenum, GLuint))                                                                \
  X(BufferData, void, (GLenum, GLsizeiptr, const void*, GLenum))                                       \
  X(DrawArrays, void, (GLenum, GLint, GLsizei))                                                        \
  X(DrawRangeElements, void, (GLenum, GLuint, GLuint, GLsizei, GLenum, const void*))                   \
  X(GenTextures, void, (GLsizei, GLuint*))                                                             \
  X(DeleteTextures, void, (GLsizei, const GLuint*))                                                    \
  X(BindTexture, void, (GLenum, GLuint))                                                               \
  X(TexImage2D, void, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*))    \
  X(TexSubImage2D, void, (GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)) \
  X(TexParameteri, void, (GLenum, GLenum, GLint))                                                      \
  X(TexParameterfv, void, (GLenum, GLenum, const GLfloat*))                                            \
  X(TexEnvi, void, (GLenum, GLenum, GLint))                                                            \
  X(TexEnvfv, void, (GLenum, GLenum, const GLfloat*))                                                  \
  X(PixelStorei, void, (GLenum, GLint))                                                                \
  X(ReadPixels, void, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))                         \
  X(GenFramebuffers, void, (GLsizei, GLuint*))                                                         \
  X(DeleteFramebuffers, void, (GLsizei, const GLuint*))                                                \
  X(BindFramebuffer, void, (GLenum, GLuint))                                                           \
  X(FramebufferTexture2D, void, (GLenum, GLenum, GLenum, GLuint, GLint))                               \
  X(GenRenderbuffers, void, (GLsizei, GLuint*))                                                        \
  X(DeleteRenderbuffers, void, (GLsizei, const GLuint*))                                               \
  X(BindRenderbuffer, void, (GLenum, GLuint))                                                          \
  X(RenderbufferStorage, void, (GLenum, GLenum, GLsizei, GLsizei))                                     \
  X(FramebufferRenderbuffer, void, (GLenum, GLenum, GLenum, GLuint))                                   \
  X(CheckFramebufferStatus, GLenum, (GLenum))                                                          \
  X(BlitFramebuffer, void, (GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum))

// Entry points of extensions the device uses where the driver has them:
// each with the extension that makes it usable.
#define OSTRAVEL_GL_OPTIONAL_FUNCTIONS(X) X(ClipControl, void, (GLenum, GLenum), "GL_ARB_clip_control")

// A plain aggregate of pointers with nothing shared between instances, so each holder calls Load
// on its own copy. To use a new function, add one X(...) line to the right table. The member and
// its lookup both come from that line, so they cannot drift apart, and Load prepends "gl" to the
// name: X(GetString, ...) becomes the member GetString, found as "glGetString". Code calling an
// optional member such as ClipControl must test it for null first, since it is null whenever
// "GL_ARB_clip_control" is not reported.
struct GlFunctions {
// The trailing variadic parameter lets one macro serve both tables: the optional table's fourth
// argument, the extension string, falls into __VA_ARGS__ and is dropped here. The params argument
// arrives with its own parentheses, so it pastes straight in as the parameter list. For example,
// X(GetError, GLenum, (void)) expands to GLenum(APIENTRY* GetError) (void) = nullptr;. APIENTRY is
// the calling convention the GL headers define for entry points, so calls through the pointer
// match how the driver's functions expect to be called.
#define OSTRAVEL_GL_MEMBER(name, ret, params, ...) ret(APIENTRY* name) params = nullptr;
  // The required members come first in table order, then the optional ones, and every one is null
  // until Load assigns it. Load walks the required table in this order and returns at the first
  // lookup that fails. After a failure, the members before that entry are set, the rest stay null,
  // and the error names that entry. Load also calls GetString for the version check right after
  // this table, so GetString has to stay in it.
  OSTRAVEL_GL_FUNCTIONS(OSTRAVEL_GL_MEMBER)
  OSTRAVEL_GL_OPTIONAL_FUNCTIONS(OSTRAVEL_GL_MEMBER)
#undef OSTRAVEL_GL_MEMBER

  // Looks every entry point up with a current context; false names the
  // first one missing, or a version before 3.0, in `error`. An optional one
  // the driver lacks stays null.
  bool Load(std::string* error);
};

}  // namespace plat::gfx::detail
