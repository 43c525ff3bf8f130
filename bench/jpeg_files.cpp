#include "bench/jpeg_files.h"

// <cstdio> must come before <jpeglib.h>, which uses FILE without including it.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstring>
#include <stdexcept>

namespace tessaline {

namespace {

// libjpeg reports errors through a callback that must not return: it jumps back to the setjmp
// in the function that started the work. No object with a destructor lives in those frames.
struct JumpingErrors {
  jpeg_error_mgr manager;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
};

void JumpBack(j_common_ptr info) {
  auto* errors = reinterpret_cast<JumpingErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->back, 1);
}

// Returns false with `errors.message` set when libjpeg failed. On success `pixels` holds a new
// array of width x height x 4 bytes that the caller owns.
bool Decode(const unsigned char* bytes, unsigned long size, unsigned char*& pixels, int& width,
            int& height, JumpingErrors& errors) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpBack;
  pixels = nullptr;
  if (setjmp(errors.back) != 0) {
    delete[] pixels;
    pixels = nullptr;
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes, size);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  pixels = new unsigned char[stride * static_cast<std::size_t>(height)];
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool Encode(const QImage& image, std::FILE* file, int quality, JumpingErrors& errors) {
  jpeg_compress_struct info;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpBack;
  if (setjmp(errors.back) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::vector<unsigned char> ReadFileBytes(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    throw std::runtime_error("cannot open " + path);
  }
  std::vector<unsigned char> bytes;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    size = std::ftell(file);
  }
  if (size >= 0 && std::fseek(file, 0, SEEK_SET) == 0) {
    bytes.resize(static_cast<std::size_t>(size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  }
  std::fclose(file);
  if (size < 0 || bytes.size() != static_cast<std::size_t>(size)) {
    throw std::runtime_error("cannot read " + path);
  }
  return bytes;
}

DecodedPicture DecodeFully(const std::vector<unsigned char>& bytes) {
  JumpingErrors errors{};
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  if (!Decode(bytes.data(), static_cast<unsigned long>(bytes.size()), pixels, width, height,
              errors)) {
    throw std::runtime_error(std::string("libjpeg: ") + errors.message);
  }
  return {QSize(width, height), std::unique_ptr<unsigned char[]>(pixels)};
}

QImage DecodeToImage(const std::vector<unsigned char>& bytes) {
  const DecodedPicture picture = DecodeFully(bytes);
  const std::size_t stride = static_cast<std::size_t>(picture.size.width()) * 4;
  QImage image(picture.size, QImage::Format_RGB32);
  for (int y = 0; y < picture.size.height(); ++y) {
    std::memcpy(image.scanLine(y), picture.pixels.get() + y * stride, stride);
  }
  return image;
}

void WriteJpeg(const QImage& image, const std::string& path, int quality) {
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    throw std::runtime_error("cannot write " + path);
  }
  JumpingErrors errors{};
  const bool written = Encode(pixels, file, quality, errors);
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    throw std::runtime_error("cannot write " + path +
                             (written ? "" : std::string(": ") + errors.message));
  }
}

}  // namespace tessaline
