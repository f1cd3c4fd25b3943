#include "engine/core/variables/boot_flow_code.h"

#include "base/variables.h"

BootFlowCode BootFlowReadCode() {
  return ReadVariableAs<BootFlowCode>(u"BootFlow", kBootFlowGuid).value_or(BootFlowCode::Normal);
}

EFI_STATUS BootFlowWriteCode(BootFlowCode code) {
  return WriteVariable(u"BootFlow", kBootFlowGuid, kVolatileBoot, BytesOf(code));
}

void BootFlowPublishCode(BootFlowCode code) { Ignore(BootFlowWriteCode(code)); }
