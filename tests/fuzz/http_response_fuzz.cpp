// However a response is cut into chunks, its body is the end of what has arrived.
#include <cstdlib>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/machine.h"
#include "update/net/http_message.h"

namespace {

// A stream that ends early or is refused passes; only a complete response is checked.
void Receive(Bytes stream, UINTN chunkSize) {
  HttpResponse response;
  ByteReader reader(stream);
  while (!response.Complete()) {
    if (reader.AtEnd() || EFI_ERROR(response.Append(reader.Bytes(std::min(chunkSize, reader.Remaining()))))) return;
  }
  const PoolBuffer body = response.TakeBody();
  // The last chunk can run past Content-Length, so the body may be longer than that but not
  // shorter.
  if (body.size() < response.ContentLength() || !SameBytes(body, stream.first(reader.Position()).last(body.size())))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  static Machine machine;
  ByteReader input({data, size});
  // Between 1 and 256, so that no chunk is empty while bytes remain. The rest is tried as it
  // stands and again behind a ready-made status line.
  const UINTN chunkSize = 1 + input.Byte();
  const Bytes text = input.Rest();
  for (const std::string_view start : {"", "HTTP/1.1 200 OK\r\nContent-Length: "}) {
    Receive(ByteWriter().Append(ElementBytes(start)).Append(text).View(), chunkSize);
  }
  return 0;
}

Seeds MakeSeeds() {
  const std::string_view response = "HTTP/1.1 200 OK\r\nServer: any\r\nContent-Length: 12\r\n\r\ntwelve bytes";
  // The leading 6 asks for chunks of 7 bytes.
  return {ByteWriter().Byte(6).Append(ElementBytes(response)).Take()};
}
