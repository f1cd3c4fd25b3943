#include "update/net/pseudo_random.h"

#include "platform/uefi/services.h"

UINT32 GetPseudoRandom32() {
  EFI_TIME now{};
  Ignore(gRuntimeServices->GetTime(&now, nullptr));
  const UINT32 clock = (255U - now.Hour) << 24 | now.Day << 16 | now.Minute << 8 | now.Second;
  return clock ^ (now.Year << 7) ^ now.Nanosecond;
}
