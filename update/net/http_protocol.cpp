#include "update/net/http_message.h"
#include "update/net/net_protocols.h"
#include "update/net/tcp_session.h"
#include "update/net/usb_copy.h"
#include "update/net/zip_archive.h"

void (*gWhileReceiving)();

struct HTTP_CONTEXT {
  NetStation Station;
  EFI_IPv4_ADDRESS Server{};
  TCP4_PACK Session;
  // Empty except while one is being received.
  HttpResponse Response;
  FirmwareIndex Index;
  ZipMember Rom;
};

const FirmwareIndex& IndexOf(const HTTP_CONTEXT& context) { return context.Index; }

namespace {

constexpr UINT16 kHttpPort = 80;
constexpr std::u16string_view kArchiveCopyName = u"Download.zip";

std::unique_ptr<HTTP_CONTEXT> gContext;

EFI_STATUS Connect(HTTP_CONTEXT& context) {
  const EFI_STATUS status = context.Session.Connect(context.Station, context.Server, kHttpPort);
  if (EFI_ERROR(status)) context.Session.Abort();
  return status;
}

EFI_STATUS Exchange(HTTP_CONTEXT& context, const std::string& request) {
  if (!context.Session.Connected()) RETURN_IF_ERROR(Connect(context));
  if (EFI_ERROR(context.Session.Transmit(request))) return Reported(kHttpFailure, u"GET Fail");
  while (!context.Response.Complete()) {
    // The body comes straight into its buffer; the head into the session's own.
    MutableBytes room;
    RETURN_IF_ERROR(context.Response.Room(TCP4_PACK::kFragmentSize, room));
    Bytes chunk;
    const EFI_STATUS status = Reported(context.Session.Receive(chunk, gWhileReceiving, room), u"HTTP Receive Fail: %r");
    if (EFI_ERROR(status)) return status == EFI_CONNECTION_FIN || status == EFI_TIMEOUT ? status : kHttpFailure;
    RETURN_IF_ERROR(context.Response.Append(chunk));
  }
  return EFI_SUCCESS;
}

EFI_STATUS HTTP_GET(HTTP_CONTEXT& context, const CHAR8* host, const CHAR8* path, PoolBuffer& body) {
  const std::string request = host != nullptr && path != nullptr ? HttpGetRequest(host, path) : "";
  if (request.empty()) return Reported(EFI_INVALID_PARAMETER, u"HTTP_GET cmd fail");

  const bool kept = context.Session.Connected();
  EFI_STATUS status = Exchange(context, request);
  // A server closes an idle connection, and the user may have taken a while to answer.
  if (kept && EFI_ERROR(status) && status != EFI_TIMEOUT && !context.Response.Begun()) {
    context.Session.Abort();
    status = Exchange(context, request);
  }
  ReportDebugMessage(u"ReceiveFile fin, Status = %r", status);

  HttpResponse response = std::exchange(context.Response, {});
  if (EFI_ERROR(status)) {
    // What is still to come would pass for the next response. A receive still pending may write into the body, which
    // therefore goes only after the connection.
    context.Session.Abort();
    return status;
  }
  body = response.TakeBody();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DeviceHandle(NetHttpProtocol*, UINTN* count, EFI_HANDLE** handles) {
  return Reported(LocateControllers<EFI_TCP4_PROTOCOL>(count, handles), u"Locate Handle Buffer = %r");
}

EFI_STATUS EFIAPI StrToIPv4(const CHAR16* text, EFI_IPv4_ADDRESS* address) {
  if (text != nullptr && address != nullptr) *address = ParseDottedQuad(text).value_or(*address);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HTTPInit(NetHttpProtocol* self, HTTP_CONTEXT** context, const EFI_IPv4_ADDRESS* station,
                           const EFI_IPv4_ADDRESS* mask) {
  gNetHttpProtocol.Context = gNetDownloadProtocol.Context = nullptr;
  gContext = std::make_unique<HTTP_CONTEXT>();
  gContext->Station = {self->ImageHandle, *station, *mask};
  *context = gContext.get();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HTTPConnect(NetHttpProtocol*, EFI_HANDLE controller, const NET_ROUTE_TABLE* routes,
                              HTTP_CONTEXT* context) {
  RETURN_IF_ERROR(context->Station.Attach(controller, routes));
  context->Server = gRemoteIp;
  return Connect(*context);
}

EFI_STATUS EFIAPI GET_Idx(NetHttpProtocol*, HTTP_CONTEXT* context, const CHAR8* host, const CHAR8* path) {
  PoolBuffer body;
  RETURN_IF_ERROR(HTTP_GET(*context, host, path, body));
  context->Index = AnalyzeIdx(body);
  // Such as a compressed index, or a portal's page: that is no news about the board's firmware.
  if (context->Index.EntryCount == 0) return Reported(EFI_NOT_FOUND, u"GET_Idx: no entry in the index");
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HTTPDisconnect(NetHttpProtocol*, HTTP_CONTEXT* context) {
  const EFI_STATUS status = context->Session.Close();
  context->Session.Abort();
  return Reported(status, u"HTTPDisconnect = %r");
}

EFI_STATUS EFIAPI Download_File(NetDownloadProtocol* self, const CHAR8* host, const CHAR8* path, BOOLEAN unzip,
                                BOOLEAN copyToUsb, void** rom, UINTN* romSize) {
  if (self->Context == nullptr) return EFI_NOT_STARTED;
  PoolBuffer zipRom;
  RETURN_IF_ERROR(HTTP_GET(*self->Context, host, path, zipRom));
  if (!unzip) {
    if (copyToUsb) CopyFileToUSB(kArchiveCopyName, zipRom);
    return EFI_SUCCESS;
  }

  ZipMember& member = self->Context->Rom;
  const EFI_STATUS status = UnzipRom(zipRom, member);
  *rom = member.Contents.data();
  *romSize = member.Contents.size();
  if (!EFI_ERROR(status) && copyToUsb && IsPlainCapsuleName(member.Name)) CopyFileToUSB(member.Name, member.Contents);
  return status;
}

EFI_STATUS EFIAPI GetDownloadProgress(NetDownloadProtocol*, UINT64* contentLength, UINT64* received) {
  *contentLength = gContext ? gContext->Response.ContentLength() : 0;
  *received = gContext ? gContext->Response.Received() : 0;
  return EFI_SUCCESS;
}

}  // namespace

NetHttpProtocol gNetHttpProtocol{.DeviceHandle = DeviceHandle,
                                 .StrToIPv4 = StrToIPv4,
                                 .HTTPInit = HTTPInit,
                                 .HTTPConnect = HTTPConnect,
                                 .GET_Idx = GET_Idx,
                                 .HTTPDisconnect = HTTPDisconnect};
NetDownloadProtocol gNetDownloadProtocol{nullptr, Download_File, GetDownloadProgress};
