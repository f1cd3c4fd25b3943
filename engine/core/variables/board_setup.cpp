#include "engine/core/variables/board_setup.h"

#include "base/variables.h"

EFI_STATUS BoardSetupRead(BOARD_SETUP_DATA& setup, UINT32* attributes) {
  setup = {};
  UINTN size = sizeof(setup);
  return gRuntimeServices->GetVariable(kBoardSetupName, &kBoardSetupGuid, attributes, &size, &setup);
}
