#pragma once

#include <map>
#include <string>

#include "host/service.h"
#include "platform/runtime/processor.h"

namespace host {

// A processor at 1 GHz whose ports, registers and memory hold what was last written to them.
class Processor : public Single<Processor> {
 public:
  Processor();

  // What the board has written to its trace port.
  const std::string& Trace() const { return mTrace; }

 private:
  UINT64 Read(AddressSpace space, UINT64 address, UINTN width);
  void Write(AddressSpace space, UINT64 address, UINTN width, UINT64 value);
  void Cpuid(UINT32 leaf, CPUID_RESULT* result);
  UINT64 ReadTsc();
  void Pause();

  PROCESSOR_ACCESS_PROTOCOL mProtocol;
  std::map<std::pair<AddressSpace, UINT64>, UINT8> mBytes;
  std::string mTrace;
};

}  // namespace host
