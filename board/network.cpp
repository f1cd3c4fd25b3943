#include "board/network.h"

#include "base/protocols.h"
#include "platform/uefi/udp4.h"

namespace board {
namespace {

// The board configures no addresses by itself: whoever uses the network brings their own.
EFI_STATUS EFIAPI Start(EFI_IP4_CONFIG_PROTOCOL*, EFI_EVENT, EFI_EVENT) { return EFI_UNSUPPORTED; }
EFI_STATUS EFIAPI Stop(EFI_IP4_CONFIG_PROTOCOL*) { return EFI_NOT_STARTED; }
EFI_STATUS EFIAPI GetData(EFI_IP4_CONFIG_PROTOCOL*, UINTN*, void*) { return EFI_NOT_STARTED; }

EFI_IP4_CONFIG_PROTOCOL gIp4Config{Start, Stop, GetData};

}  // namespace

EFI_STATUS InstallIp4Config() {
  for (EFI_HANDLE controller : LocateHandles(EFI_UDP4_PROTOCOL::kServiceBindingGuid)) {
    if (HandleProtocol<EFI_IP4_CONFIG_PROTOCOL>(controller) == nullptr)
      RETURN_IF_ERROR(InstallProtocol(controller, gIp4Config));
  }
  return EFI_SUCCESS;
}

}  // namespace board
