#include "update/net/http_message.h"

#include "update/net/server_text.h"

namespace {

constexpr UINTN kLongestHead = 16 * 1024;
constexpr std::string_view kEndOfHead = "\r\n\r\n";
constexpr UINT64 kStatusOk = 200;

UINT64 GetResponseCode(std::string_view head) {
  return SkipPast(head, "HTTP/") && SkipPast(head, " ") ? LeadingNumber(head) : 0;
}

}  // namespace

std::string HttpGetRequest(std::string_view host, std::string_view path) {
  if (!IsRequestWord(host) || !IsRequestWord(path)) return {};
  std::string request = "GET ";
  request.append(path).append(" HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\nHost: ");
  return request.append(host).append("\r\nConnection: Keep-Alive\r\n\r\n");
}

EFI_STATUS HttpResponse::Append(Bytes chunk) {
  if (!mLength) RETURN_IF_ERROR(AppendHead(chunk));
  return mLength ? AppendBody(chunk) : EFI_SUCCESS;
}

EFI_STATUS HttpResponse::AppendHead(Bytes& chunk) {
  const UINTN before = mHead.size();
  mHead.append(AsText(chunk).substr(0, kLongestHead - before));
  const UINTN end = mHead.find(kEndOfHead, before - std::min(before, kEndOfHead.size()));
  if (end == mHead.npos) return mHead.size() < kLongestHead ? EFI_SUCCESS : kHttpFailure;

  std::string_view head(mHead.data(), end);
  if (GetResponseCode(head) != kStatusOk || !SkipPast(head, "\nContent-Length:")) return kHttpFailure;
  mLength = LeadingNumber(head);
  chunk = chunk.subspan(end + kEndOfHead.size() - before);
  return EFI_SUCCESS;
}

EFI_STATUS HttpResponse::AppendBody(Bytes chunk) {
  if (chunk.data() != mBody.data() + mReceived) {
    RETURN_IF_ERROR(Reserve(mReceived + chunk.size()));
    CopyBytes(mBody.Span().subspan(mReceived), chunk);
  }
  mReceived += chunk.size();
  return EFI_SUCCESS;
}

EFI_STATUS HttpResponse::Room(UINTN size, MutableBytes& room) {
  room = {};
  if (!mLength) return EFI_SUCCESS;
  RETURN_IF_ERROR(Reserve(mReceived + size));
  room = mBody.Span().subspan(mReceived, size);
  return EFI_SUCCESS;
}

// The buffer grows with what has come, not with what the server claims will, and its bytes beyond what came are
// never read. A server may send more than it claimed, so the last chunk still finds room.
EFI_STATUS HttpResponse::Reserve(UINTN size) {
  constexpr UINTN kGrowth = 8;
  constexpr UINTN kSlack = 4096;
  if (size <= mBody.size()) return EFI_SUCCESS;
  UINTN claimed = 0;
  if (__builtin_add_overflow(*mLength, kSlack, &claimed)) claimed = ~UINTN{0};
  return mBody.ResizeUnfilled(std::max(size, std::min(size * kGrowth, claimed))) ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

PoolBuffer HttpResponse::TakeBody() {
  mBody.Truncate(mReceived);
  return std::move(mBody);
}
