/*
 * Saves and loads RGBA8 images through two separate halves of libpng. Writing uses the low-level
 * API, which reports errors by jumping back to a setjmp point, and sends the rows to a ".partial"
 * file that takes the target's name once it is complete. Reading uses the simplified png_image API
 * in two steps: the header first, then the pixels after the size has been accepted.
 */
#include "engine/render/image/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <new>

namespace engine {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
  // The buffer must match the dimensions exactly, since the row loop below reads straight from it:
  // 2x2 needs 16 bytes. The casts keep the product out of int arithmetic.
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    error = "no pixels to write";
    return false;
  }
  // Written beside the target and renamed, so a failed write never leaves half a file.
  std::filesystem::path partial = file;
  partial += ".partial";
  File f(std::fopen(partial.c_str(), "wb"));
  if (!f) {
    error = "cannot open " + file.string() + " for writing";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    error = "out of memory";
    return false;
  }
  // libpng's write calls do not return on failure; they jump back here with a nonzero value. The
  // file is closed before the partial one is removed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    f.reset();
    std::filesystem::remove(partial);
    error = "cannot write " + file.string();
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_bytep>(image.At(0, y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // stdio may still hold the last bytes, so a full disk can first show up here. Flushing before
  // the rename keeps an incomplete file from replacing a good one.
  if (std::fflush(f.get()) != 0) {
    f.reset();
    std::filesystem::remove(partial);
    error = "cannot write " + file.string();
    return false;
  }
  f.reset();
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    std::filesystem::remove(partial);
    error = "cannot write " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  // Releases libpng's read state on each return path, whether or not decoding finished.
  struct Free {
    png_image& png;
    ~Free() { png_image_free(&png); }
  } free{png};
  if (!png_image_begin_read_from_file(&png, file.c_str())) {
    error = file.string() + ": " + png.message;
    return false;
  }
  if (png.width > kMaxPngSide || png.height > kMaxPngSide) {
    error = file.string() + ": " + std::to_string(png.width) + "x" + std::to_string(png.height) +
            " is larger than the " + std::to_string(kMaxPngSide) + "x" + std::to_string(kMaxPngSide) + " an image may be";
    return false;
  }
  // Set before PNG_IMAGE_SIZE, which computes the byte count from the format: at four bytes a
  // pixel the largest accepted image takes 64 MiB.
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels;
  try {
    pixels.resize(PNG_IMAGE_SIZE(png));
  } catch (const std::bad_alloc&) {
    error = file.string() + ": no memory for " + std::to_string(png.width) + "x" + std::to_string(png.height) + " pixels";
    return false;
  }
  // A row stride of 0 means tightly packed rows, the layout RgbaImage::At expects.
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    error = file.string() + ": " + png.message;
    return false;
  }
  // The caller's image is touched only from here on, so a failed read leaves it as it was.
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels = std::move(pixels);
  return true;
}

}  // namespace engine
