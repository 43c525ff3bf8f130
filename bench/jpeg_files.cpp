// SPDX-License-Identifier: MIT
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

}  // namespace tessaline
