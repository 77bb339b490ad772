/*
 * Decodes a Brotli buffer completely, 16 KiB at a time, into one string. It gives nothing for a
 * truncated or corrupt stream, or when bytes follow the stream's end. It throws bad_alloc when the
 * decoder state cannot be created.
 */
#include <cstdint>
#include <memory>
#include <new>

#include <brotli/decode.h>

#include "shell/asset_table.h"

namespace shell {

std::optional<std::string> brotli_decode(const unsigned char *data, std::size_t size) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!state) {
    throw std::bad_alloc();
  }
  std::string out;
  // The compressed size is only a first guess; appending grows the string as needed.
  out.reserve(size);
  std::uint8_t chunk[16384];
  const std::uint8_t *next_in = data;
  std::size_t avail_in = size;
  for (;;) {
    std::uint8_t *next_out = chunk;
    std::size_t avail_out = sizeof chunk;
    BrotliDecoderResult result = BrotliDecoderDecompressStream(state.get(), &avail_in, &next_in,
                                                               &avail_out, &next_out, nullptr);
    // Each round's output is appended before the result is judged, because success also writes the
    // final bytes.
    out.append(reinterpret_cast<const char *>(chunk), sizeof chunk - avail_out);
    switch (result) {
    case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
      // The chunk filled up; the loop continues with an empty chunk and the same input position.
      continue;
    case BROTLI_DECODER_RESULT_SUCCESS:
      // Bytes after the end of the stream mean it is not the stream we stored.
      if (avail_in != 0) {
        return std::nullopt;
      }
      return out;
    case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT: // truncated
    case BROTLI_DECODER_RESULT_ERROR:
    default:
      return std::nullopt;
    }
  }
}

} // namespace shell
