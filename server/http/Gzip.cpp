/*
 * Compresses a whole text in one deflate call, into a buffer sized beforehand for the worst case.
 */
#include "server/http/Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace server {

std::string Gzip(std::string_view text) {
  z_stream z{};
  // 15 window bits, +16 for the gzip wrapper rather than zlib's.
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip: deflateInit2 failed");
  // The bound leaves room for incompressible text, so a single Z_FINISH call can reach the end;
  // the surplus is cut off afterwards.
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (result != Z_STREAM_END) throw std::runtime_error("gzip: deflate did not finish");
  return out;
}

}  // namespace server
