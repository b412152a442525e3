// JPEG through libjpeg. A damaged file is refused rather than shown half
// grey: every warning but stray bytes between markers ends the decode.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "gfxutil/image_codecs.h"

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace plat::gfxutil::codec {
namespace {

// A hostile progressive file can repeat scans to make decoding slow; real
// files have about ten.
constexpr int kMaxScans = 256;
// What libjpeg may allocate for one image (a 4096 x 4096 progressive colour
// image needs about 100 MB of coefficients).
constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;

struct ErrorManager {
  jpeg_error_mgr pub;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Abort(j_common_ptr cinfo, const char* reason) {
  ErrorManager* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  std::snprintf(errors->message, sizeof errors->message, "%s", reason);
  std::longjmp(errors->jump, 1);
}

[[noreturn]] void OnError(j_common_ptr cinfo) {
  ErrorManager* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  cinfo->err->format_message(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;  // trace messages
  if (cinfo->err->msg_code == JWRN_EXTRANEOUS_DATA) return;
  OnError(cinfo);
}

void OnProgress(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
    Abort(cinfo, "too many scans");
  }
}

// Everything libjpeg touches lives here, so that its long jump back to the
// start skips no C++ destructor.
bool Run(const uint8_t* data, size_t size, jpeg_decompress_struct* cinfo, ErrorManager* errors,
         jpeg_progress_mgr* progress, Bitmap* out, std::string* error) {
  if (setjmp(errors->jump) != 0) return false;
  jpeg_create_decompress(cinfo);
  cinfo->progress = progress;  // creating clears it
  cinfo->mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(cinfo, TRUE);
  if (!CheckExtent(cinfo->image_width, cinfo->image_height, error)) {
    std::snprintf(errors->message, sizeof errors->message, "%s", error != nullptr ? error->c_str() : "");
    return false;
  }
  if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK) {
    Abort(reinterpret_cast<j_common_ptr>(cinfo), "CMYK images are not read");
  }
  cinfo->out_color_space = JCS_EXT_BGRA;  // bytes B, G, R, A: a little-endian 0xAARRGGBB word
  jpeg_start_decompress(cinfo);
  if (cinfo->output_components != 4) Abort(reinterpret_cast<j_common_ptr>(cinfo), "unexpected output layout");
  *out = MakeBitmap(cinfo->output_width, cinfo->output_height);
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&out->argb[static_cast<size_t>(cinfo->output_scanline) * out->width]);
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) Abort(reinterpret_cast<j_common_ptr>(cinfo), "no scan line");
  }
  jpeg_finish_decompress(cinfo);
  return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, Image* out, std::string* error) {
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  ErrorManager errors;
  errors.message[0] = '\0';
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnError;
  errors.pub.emit_message = OnMessage;
  jpeg_progress_mgr progress;
  std::memset(&progress, 0, sizeof progress);
  progress.progress_monitor = OnProgress;

  Bitmap bitmap;
  const bool decoded = Run(data, size, &cinfo, &errors, &progress, &bitmap, error);
  jpeg_destroy_decompress(&cinfo);
  if (!decoded) return Fail(error, std::string("JPEG: ") + errors.message);
  out->file_format = ImageFileFormat::kJpg;
  out->levels.clear();
  out->levels.push_back(std::move(bitmap));
  return true;
}

}  // namespace plat::gfxutil::codec
