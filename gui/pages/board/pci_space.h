// The board's memory-mapped PCI configuration space, and the memory controllers that are reached through it.
#pragma once

#include "platform/uefi/types.h"

constexpr UINT64 kPciConfigurationBase = 0xF800'0000;

constexpr UINT32 kPciIds = 0x00;
constexpr UINT32 kPciSubclass = 0x0A;  // the class follows
constexpr UINT32 kPciSecondaryBus = 0x19;

struct PciFunction {
  constexpr UINT64 Register(UINT32 offset) const {
    return kPciConfigurationBase + (Bus << 20 | Device << 15 | Function << 12) + offset;
  }
  bool operator==(const PciFunction&) const = default;

  UINT8 Bus;
  UINT8 Device;
  UINT8 Function;
};

// The system management network has a register for the address and one for the data.
constexpr UINT64 kSmnIndex = PciFunction{}.Register(0xB8);
constexpr UINT64 kSmnData = PciFunction{}.Register(0xBC);

constexpr UINT32 kUmcBases[] = {0x5'0000, 0x15'0000};
constexpr UINT32 kUmcClockRegister = 0x200;  // its low seven bits are 0 when the unit has no memory
