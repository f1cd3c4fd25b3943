#pragma once

#include <optional>
#include <string>

#include "base/pool.h"

// A request that could not be sent, or a response that is not the file.
inline constexpr EFI_STATUS kHttpFailure = static_cast<EFI_STATUS>(~UINT64{0});

// Empty when the host or the path cannot go into a request.
std::string HttpGetRequest(std::string_view host, std::string_view path);

// Puts one response together from the chunks in which it arrives. Only status 200 with a Content-Length will do.
class HttpResponse {
 public:
  // After a failure, the response is of no further use. A chunk received into `Room` is taken where it lies.
  EFI_STATUS Append(Bytes chunk);
  // Where the next `size` bytes of the body can be received in place; empty while the head is still to come.
  EFI_STATUS Room(UINTN size, MutableBytes& room);

  bool Begun() const { return !mHead.empty(); }
  bool Complete() const { return mLength && mReceived >= *mLength; }
  UINT64 ContentLength() const { return mLength.value_or(0); }
  UINT64 Received() const { return mReceived; }
  PoolBuffer TakeBody();

 private:
  // Leaves in the chunk what follows the head.
  EFI_STATUS AppendHead(Bytes& chunk);
  EFI_STATUS AppendBody(Bytes chunk);
  EFI_STATUS Reserve(UINTN size);

  std::string mHead;
  std::optional<UINT64> mLength;
  PoolBuffer mBody;
  UINTN mReceived = 0;
};
